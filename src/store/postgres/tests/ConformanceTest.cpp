// What both engines promise beside queries and cursors: openings, rules of the fields, numbers,
// transactions, locks, counters, notes of rows, the catalogue.
#include "store/LockWait.h"
#include "store/postgres/tests/EngineFixture.h"

namespace zemo {
namespace {

class Rules : public EngineTest {};
class Numbers : public EngineTest {};
class Transactions : public EngineTest {};
class Locks : public EngineTest {};
class Counters : public EngineTest {};
class NotedRows : public EngineTest {
 protected:
  void Begin() override {
    for (const char* artist : {"A", "B", "C"}) AddCard(artist);
    notes = Db().NoteRows("Discotheque");
    notes->Clear();
  }
  std::vector<int64_t> Taken() { return notes->Take(1000); }
  std::shared_ptr<RowNotes> notes;
};
class TableList : public EngineTest {};
class LostColumns : public EngineTest {
 protected:
  // As another tool does it, with the indexes on it.
  void Lose(const std::string& table, const std::string& field) {
    const TableDef def = Db().Tables().Item(table);
    for (const Index& index : def.Indexes)
      if (index.Field == field) Db().Tables().DeleteIndex(table, index.Name);
    Db().Tables().DeleteField(table, field);
  }
};
ON_EVERY_ENGINE(Rules);
ON_EVERY_ENGINE(Numbers);
ON_EVERY_ENGINE(Transactions);
ON_EVERY_ENGINE(Locks);
ON_EVERY_ENGINE(Counters);
ON_EVERY_ENGINE(NotedRows);
ON_EVERY_ENGINE(TableList);
ON_BOTH_ENGINES(LostColumns);

using Codes = std::vector<int64_t>;

// --- Openings ---

TEST(Openings, ABaseThatWasNeverOpenedSaysSoAndShowsNoUrl) {
  const std::string url = "postgresql://radio:secret@nowhere/base";
  const auto wait = std::make_shared<LockWait>(0);
  const auto server = ClosedPostgresDatabase(url, wait);
  const auto file = DBEngine::ClosedDatabase("Triskin.MDB", wait);
  std::string text;
  EXPECT_EQ(ErrorOf([&] { server->Execute("DELETE * FROM VT"); }, &text), kErrClosed);
  EXPECT_EQ(text, "the base is not open");
  EXPECT_EQ(ErrorOf([&] { file->FindTable("VT"); }, &text), kErrClosed);
  EXPECT_EQ(text, "Triskin.MDB is not open");
  for (Database* base : std::initializer_list<Database*>{server.get(), file.get()}) {
    EXPECT_FALSE(base->IsOpen());
    EXPECT_FALSE(base->InTransaction());
    EXPECT_FALSE(base->FileIsLost());
    EXPECT_EQ(base->LastInsertCode(), 0);
    EXPECT_EQ(&base->Waiting(), wait.get());
    base->RollbackTrans();
    base->Close();
  }
}

// --- Rules of the fields ---

TEST_P(Rules, ATextHasItsCharactersAndNotItsBytes) {
  std::string e40;
  for (int i = 0; i < 40; ++i) e40 += "é";
  Db().Execute("INSERT INTO Discotheque(AUTEUR) VALUES(?)", {e40});
  std::string text;
  EXPECT_EQ(ErrorOf([&] { Db().Execute("UPDATE Discotheque SET AUTEUR = ?", {e40 + "x"}); }, &text),
            kErrFieldTooSmall);
  EXPECT_EQ(text, "Discotheque.AUTEUR holds at most 40 characters");
  EXPECT_EQ(Column("SELECT AUTEUR FROM Discotheque", "AUTEUR"), Strings{e40});
}

TEST_P(Rules, ANumberHasTheRangeOfItsField) {
  const auto set = [&](const std::string& field, int64_t value) {
    std::string text;
    ErrorOf([&] { Db().Execute("INSERT INTO Discotheque(" + field + ") VALUES(?)", {value}); },
            &text);
    return text;
  };
  EXPECT_EQ(set("NBPASSJOUR", 32767), "");
  EXPECT_EQ(set("NBPASSJOUR", -32768), "");
  EXPECT_EQ(set("NBPASSJOUR", 32768),
            "Discotheque.NBPASSJOUR holds whole numbers from -32768 to 32767");
  EXPECT_EQ(set("DUREE", 2147483647), "");
  EXPECT_EQ(set("DUREE", -2147483649),
            "Discotheque.DUREE holds whole numbers from -2147483648 to 2147483647");
  EXPECT_EQ(Count("Discotheque"), 3);
}

TEST_P(Rules, OfSeveralThatAreBrokenTheFirstFieldIsTold) {
  std::string text;
  EXPECT_EQ(ErrorOf(
                [&] {
                  Db().Execute("INSERT INTO Discotheque(MMJJFin, ANNEE, TITRE) VALUES(?,?,?)",
                               {"12345", "12345", std::string(41, 'x')});
                },
                &text),
            kErrFieldTooSmall);
  EXPECT_EQ(text, "Discotheque.TITRE holds at most 40 characters");
}

TEST_P(Rules, ATextThatIsNoNumberIsNoneInAFieldOfNumbers) {
  std::string text;
  EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO VT(START) VALUES('soon')"); }, &text),
            kErrOverflow);
  EXPECT_EQ(text, "VT.START holds whole numbers from -2147483648 to 2147483647");
  Db().Execute("INSERT INTO VT(START, LIBELLE) VALUES(' 12 ', 38000)");
  Db().Execute("UPDATE VT SET START = 'soon' WHERE CODE = 99");  // no row
  EXPECT_EQ(Query("SELECT * FROM VT")->Field("START"), Value(int64_t{12}));
  EXPECT_EQ(Query("SELECT * FROM VT")->Field("LIBELLE"), Value(std::string("38000")));
}

TEST_P(Rules, NullAndTheEmptyTextAreTwo) {
  Db().Execute("INSERT INTO VT(LIBELLE, FILENAME) VALUES('', NULL)");
  const auto row = Query("SELECT * FROM VT");
  EXPECT_EQ(row->Field("LIBELLE"), Value(std::string()));
  EXPECT_EQ(row->Field("FILENAME"), Value());
  EXPECT_EQ(Query("SELECT CODE FROM VT WHERE FILENAME = ''")->RecordCount(), 0);
  EXPECT_EQ(Query("SELECT CODE FROM VT WHERE LIBELLE = ''")->RecordCount(), 1);
}

TEST_P(Rules, ANewRowHasTheDefaultsOfTheSchema) {
  Db().Execute("INSERT INTO Toph DEFAULT VALUES");
  EXPECT_EQ(Other().One("SELECT JourSemaine, SURIMPRESSION, FICHIER FROM Toph WHERE CODE = " +
                        std::to_string(Db().LastInsertCode())),
            "XXXXXXX|0|NULL");
  Db().Execute("INSERT INTO Discotheque(AUTEUR) VALUES('A')");
  const auto card = Query("SELECT * FROM Discotheque");
  EXPECT_EQ(card->Field("LASTDIFF"), Value(0.0));
  EXPECT_EQ(card->Field("TRANCHE07"), Value(std::string()));
  EXPECT_EQ(card->Field("INTRO"), Value());
  const auto settings = Query("SELECT * FROM Cnf");
  const std::vector<Field>& fields = FindSchemaTable("Cnf")->Fields;
  ASSERT_EQ(settings->FieldCount(), static_cast<int>(fields.size()));
  for (int i = 0; i < settings->FieldCount(); ++i) {
    EXPECT_EQ(settings->FieldName(i), fields[static_cast<size_t>(i)].Name);
    EXPECT_EQ(AsText(settings->Field(i)), AsText(fields[static_cast<size_t>(i)].DefaultValue))
        << settings->FieldName(i);
  }
}

// --- Numbers ---

TEST_P(Numbers, OfDeletedRowsAreNotGivenAgain) {
  for (const char* artist : {"A", "B", "C"}) AddCard(artist);
  Db().Execute("DELETE * FROM Discotheque WHERE CODE > 1");
  AddCard("D");
  EXPECT_EQ(Db().LastInsertCode(), 4);
  Db().Execute("DELETE * FROM Discotheque");
  Other().Do("INSERT INTO Discotheque(AUTEUR) VALUES('E')");
  EXPECT_EQ(Column("SELECT CODE FROM Discotheque", "CODE"), Strings{"5"});
}

TEST_P(Numbers, ThatARowBroughtWithItAreNotGivenAgainEither) {
  Db().Execute("INSERT INTO VT(CODE, LIBELLE) VALUES(70, 'own')");
  EXPECT_EQ(Db().LastInsertCode(), 70);
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('next')");
  EXPECT_EQ(Db().LastInsertCode(), 71);
  std::string text;
  EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO VT(CODE) VALUES(70)"); }, &text),
            kErrDuplicateKey);
  EXPECT_EQ(text, "VT.CODE has this value already");
}

TEST_P(Numbers, GoOverToTheTableThatTakesTheRows) {
  NOT_ON_A_REPLICA();
  for (const char* artist : {"A", "B"}) AddCard(artist);
  Db().Execute("DELETE * FROM Discotheque");
  TableDefs& tables = Db().Tables();
  tables.Rename("Discotheque", "TBTEMP");
  CreateTable(tables, "Discotheque");
  tables.TakeOverNumbers("TBTEMP", "Discotheque");
  AddCard("C");
  EXPECT_EQ(Db().LastInsertCode(), 3);
}

TEST_P(Numbers, OfRowsWithoutAKeyAreTheirOrderAndNoColumn) {
  const auto varieties = Db().OpenTable("Variete");
  varieties->AddNew();
  varieties->Set("VARIETE", std::string("LOCAL"));
  varieties->Update();
  varieties->Edit();
  varieties->Set("POURCENT", 5);
  varieties->Update();
  EXPECT_EQ(Other().Rows("SELECT * FROM Variete"),
            (Strings{"40|NATIONAL", "60|INTERNATIONAL", "5|LOCAL"}));
  EXPECT_EQ(Query("SELECT * FROM Variete")->FieldCount(), 2);
}

// --- Transactions ---

TEST_P(Transactions, HoldTogetherWhatTheyWrite) {
  {
    Transaction transaction(Db());
    AddCard("A");
    AddCard("B");
    EXPECT_EQ(Other().One("SELECT COUNT(*) FROM Discotheque"), "0");
  }
  EXPECT_EQ(Count("Discotheque"), 0);
  Transaction transaction(Db());
  AddCard("C");
  transaction.Commit();
  EXPECT_EQ(Other().One("SELECT AUTEUR FROM Discotheque"), "C");
}

TEST_P(Transactions, GoOnBehindAStatementThatFailed) {
  Transaction transaction(Db());
  AddCard("A");
  EXPECT_EQ(ErrorOf([&] { AddCard(std::string(41, 'x')); }), kErrFieldTooSmall);
  EXPECT_EQ(ErrorOf([&] { Query("SELECT NONE FROM VT"); }), kErrNoSuchField);
  EXPECT_EQ(ErrorOf([&] {
              Db().Execute(
                  "INSERT INTO VT(CODE) SELECT HEURE FROM Toph WHERE HEURE < 2 "
                  "OR CODE = 1 OR CODE = 2");
            }),
            0);
  EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO VT(CODE) VALUES(1)"); }), kErrDuplicateKey);
  AddCard("B");
  transaction.Commit();
  EXPECT_EQ(Other().Rows("SELECT AUTEUR FROM Discotheque"), (Strings{"A", "B"}));
}

TEST_P(Transactions, AStatementThatFailsInItsMiddleLeavesNoRow) {
  for (const char* artist : {"A", "B"}) AddCard(artist);
  EXPECT_EQ(ErrorOf([&] { Db().Execute("UPDATE Discotheque SET NBPASSJOUR = CODE * 20000"); }),
            kErrOverflow);
  EXPECT_EQ(Column("SELECT NBPASSJOUR FROM Discotheque", "NBPASSJOUR"), (Strings{"NULL", "NULL"}));
}

TEST_P(Transactions, CanBeBegunAndEndedTwice) {
  Db().BeginTrans();
  Db().BeginTrans();
  AddCard("A");
  Db().CommitTrans();
  Db().CommitTrans();
  Db().RollbackTrans();
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_EQ(Count("Discotheque"), 1);
}

TEST_P(Transactions, AreStoredWhenTheBaseIsClosedOverThem) {
  Db().BeginTrans();
  AddCard("A");
  Db().Close();
  EXPECT_EQ(Other().One("SELECT AUTEUR FROM Discotheque"), "A");
  EXPECT_EQ(ErrorOf([&] { Query("SELECT * FROM Toph"); }), kErrClosed);
  Db().Open(false);
  EXPECT_EQ(Count("Discotheque"), 1);
}

TEST_P(Transactions, OfTheStructureAreTakenBackToo) {
  NOT_ON_A_REPLICA();
  {
    StructureTransaction changes(Db().Tables());
    Db().Tables().Delete("Pls");
    EXPECT_FALSE(Db().Tables().Has("Pls"));
  }
  EXPECT_TRUE(Db().Tables().Has("Pls"));
  Db().Execute("INSERT INTO Pls(NUMPLS) VALUES(1)");
  EXPECT_EQ(Count("Pls"), 1);
}

// --- Locks ---

TEST_P(Locks, OneWritesAtATimeAndWhoWaitsInVainIsTold) {
  Db().BeginTrans();
  AddCard("A");
  EXPECT_EQ(ErrorOf([&] { Other().Db().BeginTrans(); }), kErrLocked);
  EXPECT_EQ(Other().Try("INSERT INTO VT(LIBELLE) VALUES('theirs')"), kErrLocked);
  EXPECT_EQ(Other().Try("DELETE * FROM Toph"), kErrLocked);
  Db().CommitTrans();
  Other().Do("INSERT INTO VT(LIBELLE) VALUES('theirs')");
  EXPECT_EQ(Count("VT"), 1);
}

TEST_P(Locks, WhoReadsWaitsForNobodyWhoOnlyBegan) {
  Other().Db().BeginTrans();
  Other().Do("INSERT INTO VT(LIBELLE) VALUES('theirs')");
  const NoLockWait atOnce(Db().Waiting());
  EXPECT_EQ(Count("VT"), 0);
  Other().Db().CommitTrans();
  EXPECT_EQ(Count("VT"), 1);
}

TEST_P(Locks, AGrantIsWaitedForOnceByAllOperationsTogether) {
  Other().Db().BeginTrans();
  Other().Do("INSERT INTO VT(LIBELLE) VALUES('theirs')");
  Db().Waiting().LetAllWait(40);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ErrorOf([&] { AddCard("A"); }), kErrLocked);
  EXPECT_EQ(ErrorOf([&] { Db().BeginTrans(); }), kErrLocked);
  EXPECT_EQ(Db().Waiting().LeftMs(), 0);
  Other().Db().RollbackTrans();
  AddCard("B");
  EXPECT_EQ(Column("SELECT AUTEUR FROM Discotheque", "AUTEUR"), Strings{"B"});
}

// --- Counters ---

TEST_P(Counters, ChangesOfAnybodyCountAndStandStillOtherwise) {
  const int64_t before = Db().ChangeCounter();
  EXPECT_EQ(Db().ChangeCounter(), before);
  AddCard("A");
  const int64_t own = Db().ChangeCounter();
  EXPECT_GT(own, before);
  Query("SELECT * FROM Toph");
  EXPECT_EQ(Db().ChangeCounter(), own);
  Other().Do("INSERT INTO VT(LIBELLE) VALUES('theirs')");
  EXPECT_GT(Db().ChangeCounter(), own);
}

TEST_P(Counters, EachOwnStatementOfATransactionCounts) {
  Transaction transaction(Db());
  AddCard("A");
  const int64_t first = Db().ChangeCounter();
  AddCard("B");
  const int64_t second = Db().ChangeCounter();
  EXPECT_GT(second, first);
  Db().RollbackTrans();
  EXPECT_GT(Db().ChangeCounter(), second);
}

TEST_P(Counters, ForeignIsWhatOthersStoredWhenItIsStored) {
  const int64_t before = Db().ForeignCounter();
  AddCard("D");
  Db().BeginTrans();
  AddCard("E");
  AddCard("F");
  Db().RollbackTrans();
  EXPECT_EQ(Db().ForeignCounter(), before);
  Other().Db().BeginTrans();
  Other().Do("UPDATE Toph SET SURIMPRESSION = 1");
  EXPECT_EQ(Db().ForeignCounter(), before);
  Other().Db().CommitTrans();
  const int64_t behind = Db().ForeignCounter();
  EXPECT_GT(behind, before);
  AddCard("G");
  EXPECT_EQ(Db().ForeignCounter(), behind);
  Db().Open(false);
  EXPECT_GT(Db().ForeignCounter(), behind);
}

// --- Notes of rows ---

TEST_P(NotedRows, AreAllAtFirst) {
  EXPECT_TRUE(Db().NoteRows("Discotheque")->All());
}

TEST_P(NotedRows, AreThoseThatAreMadeChangedAndDeletedHere) {
  AddCard("D");
  Db().Execute("UPDATE Discotheque SET AUTEUR = 'X' WHERE CODE = 2");
  Db().Execute("UPDATE Discotheque SET TITRE = 'Y' WHERE CODE = 2");
  Db().Execute("DELETE * FROM Discotheque WHERE CODE = 1");
  EXPECT_EQ(Taken(), (Codes{1, 2, 4}));
  EXPECT_EQ(Taken(), Codes{});
}

TEST_P(NotedRows, AreNoneOfOtherTablesAndOtherPrograms) {
  Db().Execute("UPDATE Toph SET SURIMPRESSION = 1 WHERE CODE = 1");
  Other().Do("UPDATE Discotheque SET AUTEUR = 'X'");
  EXPECT_EQ(Taken(), Codes{});
  EXPECT_FALSE(notes->All());
}

TEST_P(NotedRows, OfACursorAreNotedToo) {
  const auto card = Db().OpenTable("Discotheque");
  card->MoveLast();
  card->Edit();
  card->Set("TITRE", std::string("NEW"));
  card->Update();
  card->AddNew();
  card->Update();
  EXPECT_EQ(Taken(), (Codes{3, 4}));
  card->Delete();
  EXPECT_EQ(Taken(), Codes{4});
}

TEST_P(NotedRows, WhoseKeyMovesAreReadAgain) {
  Db().Execute("UPDATE Discotheque SET CODE = 70 WHERE CODE = 2");
  const Codes taken = Taken();
  EXPECT_TRUE(notes->All() || taken == (Codes{2, 70}));
}

TEST_P(NotedRows, ThatAreTakenBackStayNoted) {
  Db().BeginTrans();
  EXPECT_TRUE(Db().InTransaction());
  AddCard("D");
  Db().RollbackTrans();
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_EQ(Taken(), Codes{4});
}

TEST_P(NotedRows, AreAllAfterAnOpeningAndAChangeOfTheStructure) {
  NOT_ON_A_REPLICA();
  Db().Open(false);
  EXPECT_TRUE(notes->All());
  notes->Clear();
  Field field;
  field.Name = "Extra";
  Db().Tables().AppendField("Discotheque", field);
  EXPECT_TRUE(notes->All());
}

// --- The catalogue ---

TEST_P(TableList, ShowsEveryFieldAndIndexOfTheSchemaAsItWasMade) {
  TableDefs& tables = Db().Tables();
  ASSERT_EQ(tables.Count(), 13);
  EXPECT_EQ(tables.Item(0).Name, "Cnf");
  EXPECT_EQ(tables.Item(12).Name, "VT");
  for (const TableDef& schema : SchemaTables()) {
    const TableDef table = tables.Item(schema.Name);
    ASSERT_EQ(table.Fields.size(), schema.Fields.size()) << schema.Name;
    for (size_t i = 0; i < schema.Fields.size(); ++i) {
      const Field &made = table.Fields[i], &wanted = schema.Fields[i];
      EXPECT_EQ(made.Name, wanted.Name);
      EXPECT_EQ(made.Type, wanted.Type) << schema.Name << '.' << wanted.Name;
      EXPECT_EQ(made.Size, wanted.Size) << schema.Name << '.' << wanted.Name;
      EXPECT_EQ(made.AutoIncrement, wanted.AutoIncrement) << wanted.Name;
      EXPECT_EQ(made.DefaultValue, wanted.DefaultValue) << schema.Name << '.' << wanted.Name;
      EXPECT_EQ(made.AllowZeroLength, wanted.AllowZeroLength) << wanted.Name;
    }
    ASSERT_EQ(table.Indexes.size(), schema.Indexes.size()) << schema.Name;
    for (size_t i = 0; i < schema.Indexes.size(); ++i) {
      EXPECT_EQ(table.Indexes[i].Name, schema.Indexes[i].Name);
      EXPECT_EQ(table.Indexes[i].Field, schema.Indexes[i].Field);
      EXPECT_EQ(table.Indexes[i].Unique, schema.Indexes[i].Unique);
    }
  }
}

TEST_P(TableList, FieldsAndIndexesComeAndGo) {
  NOT_ON_A_REPLICA();
  TableDefs& tables = Db().Tables();
  AddCard("A");
  Field field;
  field.Name = "Extra";
  field.Type = FieldType::kText;
  field.Size = 5;
  field.DefaultValue = std::string("it's");
  tables.AppendField("Discotheque", field);
  EXPECT_EQ(Query("SELECT Extra FROM Discotheque")->Text("Extra"), "it's");
  EXPECT_EQ(ErrorOf([&] { Db().Execute("UPDATE Discotheque SET Extra = 'longer'"); }),
            kErrFieldTooSmall);
  tables.AppendIndex("Discotheque", {"ByExtra", "extra", true});
  EXPECT_EQ(ErrorOf([&] { AddCard("B"); }), kErrDuplicateKey);
  EXPECT_EQ(ErrorOf([&] {
              tables.AppendIndex("Discotheque", {"BYEXTRA", "extra", true});
            }),
            kErrIndexExists);
  tables.DeleteIndex("Discotheque", "byextra");
  AddCard("B");
  tables.DeleteField("Discotheque", "EXTRA");
  EXPECT_EQ(ErrorOf([&] { Query("SELECT Extra FROM Discotheque"); }), kErrNoSuchField);
  EXPECT_EQ(ErrorOf([&] { tables.DeleteField("Discotheque", "EXTRA"); }), kErrNoSuchField);
  EXPECT_EQ(ErrorOf([&] { CreateTable(tables, "VT"); }), kErrTableExists);
  EXPECT_EQ(ErrorOf([&] { tables.Delete("NoTable"); }), kErrNoSuchTable);
}

TEST_P(TableList, ARenamedTableLeavesItsNameAndIndexNamesFree) {
  NOT_ON_A_REPLICA();
  AddCard("A");
  TableDefs& tables = Db().Tables();
  tables.Rename("discotheque", "TBTEMP");
  EXPECT_FALSE(tables.Has("Discotheque"));
  EXPECT_EQ(tables.Item("TBTEMP").Indexes.size(), FindSchemaTable("Discotheque")->Indexes.size());
  CreateTable(tables, "Discotheque");
  CreateIndexes(tables, "Discotheque");
  Db().Execute("INSERT INTO Discotheque SELECT * FROM TBTEMP ORDER BY TBTEMP.AUTEUR");
  EXPECT_EQ(Column("SELECT AUTEUR FROM Discotheque", "AUTEUR"), Strings{"A"});
  tables.Delete("TBTEMP");
  EXPECT_EQ(tables.Count(), 13);
}

TEST_P(TableList, AStructureThatAnotherProgramChangedIsSeen) {
  NOT_ON_A_REPLICA();
  EXPECT_EQ(Query("SELECT * FROM VT")->FieldCount(), 7);
  Db().PutStandIns();
  EXPECT_TRUE(Db().IsReadAsStored("VT"));
  EXPECT_FALSE(Db().IsReadAsStored("Variete"));  // has no key
  EXPECT_FALSE(Db().IsReadAsStored("Nowhere"));
  Field field;
  field.Name = "Extra";
  field.Type = FieldType::kInt32;
  Other().Db().Tables().AppendField("VT", field);
  EXPECT_TRUE(Db().Tables().ChangedSinceStandIns());
  EXPECT_FALSE(Db().IsReadAsStored("VT"));
  EXPECT_TRUE(Db().Tables().Item("VT").FindField("extra"));
  EXPECT_TRUE(Db().HasColumn("vt", "EXTRA"));
  EXPECT_EQ(Db().OpenTable("VT")->FieldCount(), 8);
  EXPECT_EQ(Query("SELECT * FROM VT")->FieldCount(), 8);
}

// --- Columns that the schema has and the base has not ---

TEST_P(LostColumns, AreReadAsANewRowHasThemOnceTheyWereLookedAt) {
  AddCard("A");
  Lose("Discotheque", "GENRE");
  Lose("Discotheque", "NBPASSJOUR");
  EXPECT_EQ(ErrorOf([&] { Query("SELECT GENRE FROM Discotheque"); }), kErrNoSuchField);
  EXPECT_EQ(Db().PutStandIns(),
            (Strings{"Discotheque has no column GENRE: read as by default",
                     "Discotheque has no column NBPASSJOUR: read as by default"}));
  EXPECT_FALSE(Db().HasColumn("Discotheque", "GENRE"));
  EXPECT_TRUE(Db().HasColumn("Discotheque", "AUTEUR"));
  EXPECT_FALSE(Db().IsReadAsStored("Discotheque"));
  EXPECT_EQ(Column("SELECT GENRE FROM Discotheque WHERE GENRE LIKE 'NO*'", "GENRE"),
            Strings{"NOGENRE"});
  EXPECT_EQ(Column("SELECT * FROM Discotheque WHERE NBPASSJOUR = 1 ORDER BY GENRE", "NBPASSJOUR"),
            Strings{"1"});
  EXPECT_EQ(Column("SELECT GENRE, COUNT(*) AS N FROM Discotheque GROUP BY GENRE", "N"),
            Strings{"1"});
}

TEST_P(LostColumns, LoseWhatIsStoredIntoThemAndNothingElse) {
  Lose("Discotheque", "GENRE");
  Db().PutStandIns();
  Db().Execute("INSERT INTO Discotheque(GENRE, AUTEUR) VALUES('POP', 'A')");
  Db().Execute("UPDATE Discotheque SET GENRE = 'JAZZ', TITRE = 'T' WHERE AUTEUR = 'A'");
  for (const char* sql : {"UPDATE Discotheque SET TITRE = 'X' WHERE GENRE = 'NOGENRE'",
                          "DELETE FROM Discotheque WHERE GENRE = 'NOGENRE'"})
    EXPECT_EQ(ErrorOf([&] { Db().Execute(sql); }), kErrNoSuchField) << sql;
  EXPECT_EQ(Column("SELECT TITRE || GENRE AS X FROM Discotheque", "X"), Strings{"TNOGENRE"});
  const auto cursor = Db().OpenTable("Discotheque");
  EXPECT_EQ(cursor->Text("GENRE"), "NOGENRE");
  cursor->Edit();
  cursor->Set("GENRE", std::string("SOUL"));
  cursor->Update();
  cursor->AddNew();
  cursor->Set("GENRE", std::string("SOUL"));
  cursor->Set("AUTEUR", std::string("B"));
  cursor->Update();
  cursor->MoveLast();
  EXPECT_EQ(cursor->Text("GENRE"), "NOGENRE");
  Db().Execute("DELETE FROM Discotheque WHERE AUTEUR = 'A'");
  EXPECT_EQ(Column("SELECT AUTEUR FROM Discotheque", "AUTEUR"), Strings{"B"});
}

TEST_P(LostColumns, AreReadSoBehindATransactionThatWasTakenBack) {
  AddCard("A");
  Lose("Discotheque", "GENRE");
  Db().PutStandIns();
  Db().BeginTrans();
  Db().Execute("INSERT INTO Discotheque(AUTEUR, GENRE) VALUES('B', 'POP')");
  Db().RollbackTrans();
  EXPECT_EQ(Column("SELECT GENRE FROM Discotheque", "GENRE"), Strings{"NOGENRE"});
  Db().Execute("INSERT INTO Discotheque(AUTEUR, GENRE) VALUES('C', 'POP')");
  EXPECT_EQ(Count("Discotheque"), 2);
}

TEST_P(LostColumns, OfTheSettingsThatHaveAnotherNameAreReadInTheirPlace) {
  const std::string name = FindSchemaTable("Cnf")->Fields.back().Name;
  Lose("Cnf", name);
  Field other;
  other.Name = "Other";
  other.Type = FieldType::kInt16;
  Db().Tables().AppendField("Cnf", other);
  Db().Execute("UPDATE Cnf SET Other = 7");
  EXPECT_EQ(Db().PutStandIns(),
            Strings{"Cnf has no column " + name + ": Other is read in its place"});
  EXPECT_EQ(Column("SELECT " + name + " FROM Cnf", name), Strings{"7"});
}

TEST_P(LostColumns, OfTheVarietiesKeepTheRotation) {
  Lose("Variete", "POURCENT");
  Db().PutStandIns();
  EXPECT_EQ(Column("SELECT POURCENT FROM Variete", "POURCENT"), (Strings{"50", "50"}));
}

TEST_P(LostColumns, OfTheVarietiesNamesAreThoseOfANewBase) {
  Lose("Variete", "VARIETE");
  Db().PutStandIns();
  EXPECT_EQ(Column("SELECT VARIETE FROM Variete", "VARIETE"),
            (Strings{"NATIONAL", "INTERNATIONAL"}));
}

TEST_P(LostColumns, ThatAnotherProgramLosesAreSeenAsAnotherStructure) {
  Db().PutStandIns();
  EXPECT_FALSE(Db().Tables().ChangedSinceStandIns());
  Other().Db().Tables().DeleteField("Discotheque", "COMMENTAIRE");
  EXPECT_TRUE(Db().Tables().ChangedSinceStandIns());
  Query("SELECT * FROM Discotheque");
  EXPECT_TRUE(Db().Tables().ChangedSinceStandIns()) << "a query is no look at the structure";
  EXPECT_EQ(Db().PutStandIns(),
            Strings{"Discotheque has no column COMMENTAIRE: read as by default"});
  EXPECT_FALSE(Db().Tables().ChangedSinceStandIns());
}

}  // namespace
}  // namespace zemo
