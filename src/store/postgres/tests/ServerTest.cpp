// What only a server can do to its stations: go away, be somebody else's, refuse.
#include "store/Reading.h"
#include "store/postgres/PostgresConnection.h"
#include "store/postgres/ServerUrl.h"
#include "store/postgres/tests/EngineFixture.h"

namespace zemo {
namespace {

using test::TestServer;

class ServerBase : public testing::Test {
 protected:
  void SetUp() override {
    if (!TestServer::Get().Missing().empty()) GTEST_SKIP() << TestServer::Get().Missing();
    made = std::make_unique<EngineBase>(Engine::kServer);
  }
  Database& Db() { return made->Db(); }
  std::unique_ptr<EngineBase> made;
};

TEST_F(ServerBase, ThatWentAwayIsToldAndServesAgainWhenItIsOpenedAgain) {
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('kept')");
  Db().BeginTrans();
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('lost')");
  TestServer::Get().Stop();
  std::string text;
  EXPECT_EQ(ErrorOf([&] { Db().OpenRecordset("SELECT * FROM VT"); }, &text), kErrOther);
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_TRUE(Db().FileIsLost());
  EXPECT_FALSE(Db().InTransaction());
  EXPECT_EQ(ErrorOf([&] { Db().Open(false); }, &text), kErrOther);
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  TestServer::Get().Start();
  Db().Open(false);
  EXPECT_FALSE(Db().FileIsLost());
  const auto rows = Db().OpenRecordset("SELECT LIBELLE FROM VT");
  EXPECT_EQ(ColumnOf(*rows, "LIBELLE"), Strings{"kept"});
}

// Which every machine opens at each change of any of them.
TEST_F(ServerBase, AReadingTransactionLeavesTheTablesKnown) {
  PostgresConnection connection(TestServer::Get().Url(made->Name()), false,
                                std::make_shared<LockWait>());
  ASSERT_NE(connection.FindTable("VT"), nullptr);
  const int64_t counter = connection.ChangeCounter();
  {
    const Reading moment(connection);
    EXPECT_NE(connection.FindTable("VT"), nullptr);
  }
  EXPECT_NE(connection.FindTable("VT"), nullptr);
  EXPECT_EQ(connection.ChangeCounter(), counter);
  TestServer::Get().Try(made->Name(), "ALTER TABLE \"VT\" ADD COLUMN \"MORE\" text");
  const Reading moment(connection);
  EXPECT_EQ(connection.AllTables().size(), SchemaTables().size());
  EXPECT_NE(connection.FindTable("VT")->FindField("MORE"), nullptr);
}

TEST_F(ServerBase, OfSomethingElseIsNoStationsBase) {
  const auto wait = std::make_shared<LockWait>();
  const std::string url = TestServer::Get().Url(TestServer::Get().NewBase());
  std::string text;
  EXPECT_EQ(ErrorOf([&] { ClosedPostgresDatabase(url, wait)->Open(false); }, &text),
            kErrNoSuchFile);
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  const auto base = ClosedPostgresDatabase(url, wait);
  base->Open(true);
  EXPECT_EQ(base->Tables().Count(), 0);
  base->Open(true);  // changes nothing
  base->Open(false);
}

TEST_F(ServerBase, ThatKeepsItsTextsInAnotherEncodingIsRefused) {
  auto& server = TestServer::Get();
  ASSERT_EQ(server.Try("postgres",
                       "CREATE DATABASE latin ENCODING 'LATIN1' LOCALE 'C' LOCALE_PROVIDER libc "
                       "TEMPLATE template0"),
            "");
  std::string text;
  EXPECT_EQ(
      ErrorOf(
          [&] {
            ClosedPostgresDatabase(server.Url("latin"), std::make_shared<LockWait>())->Open(true);
          },
          &text),
      kErrBadDatabase);
  EXPECT_NE(text.find("keeps its texts as LATIN1: a station's base needs UTF8"), std::string::npos)
      << text;
  server.Drop("latin");
}

TEST_F(ServerBase, ThatIsNowhereIsToldWithoutThePassword) {
  std::string text;
  const auto wait = std::make_shared<LockWait>();
  EXPECT_EQ(
      ErrorOf(
          [&] {
            ClosedPostgresDatabase("postgresql://radio:secret@/x?host=/nowhere", wait)->Open(false);
          },
          &text),
      kErrOther);
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_NE(text.find("/nowhere"), std::string::npos) << text;
}

TEST_F(ServerBase, ThatMayOnlyBeReadTellsItAtEveryWrite) {
  auto& server = TestServer::Get();
  ASSERT_EQ(
      server.Try(made->Name(),
                 "DROP ROLE IF EXISTS reader; CREATE ROLE reader LOGIN; GRANT USAGE ON SCHEMA "
                 "zemo TO reader; GRANT SELECT ON ALL TABLES IN SCHEMA zemo, public TO reader"),
      "");
  std::string url = server.Url(made->Name());
  url.replace(url.find("radio"), 5, "reader");
  const auto base = ClosedPostgresDatabase(url, std::make_shared<LockWait>());
  base->Open(false);
  EXPECT_EQ(base->OpenRecordset("SELECT * FROM Toph")->RecordCount(), 24);
  EXPECT_EQ(ErrorOf([&] { base->Execute("INSERT INTO VT(LIBELLE) VALUES('x')"); }), kErrReadOnly);
  EXPECT_EQ(ErrorOf([&] { base->Tables().Delete("VT"); }), kErrReadOnly);
  EXPECT_GE(base->ChangeCounter(), 0);
  base->Close();
  server.Try(made->Name(), "DROP OWNED BY reader; DROP ROLE reader");
}

TEST_F(ServerBase, WritesOfTheServersOwnToolsCountAndKeepTheRules) {
  auto& server = TestServer::Get();
  const int64_t before = Db().ForeignCounter();
  ASSERT_EQ(server.Try(made->Name(), "INSERT INTO \"VT\"(\"CODE\") VALUES(70)"), "");
  EXPECT_GT(Db().ForeignCounter(), before);
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('next')");
  EXPECT_EQ(Db().LastInsertCode(), 71);
  EXPECT_NE(server.Try(made->Name(), "UPDATE \"VT\" SET \"LIBELLE\" = repeat('x', 41)"), "");
  Db().BeginTrans();
  EXPECT_NE(server.Try(made->Name(), "DELETE FROM \"VT\"").find("another program writes"),
            std::string::npos);
  Db().RollbackTrans();
}

TEST_F(ServerBase, ATextThatIsNoUtf8OrHoldsAZeroIsRefused) {
  EXPECT_EQ(
      ErrorOf([&] { Db().Execute("INSERT INTO VT(LIBELLE) VALUES(?)", {std::string("caf\xE9")}); }),
      kErrValueRefused);
  EXPECT_EQ(ErrorOf([&] {
              const auto row = Db().OpenTable("VT");
              row->AddNew();
              row->Set("LIBELLE", std::string("a\0b", 3));
              row->Update();
            }),
            kErrValueRefused);
}

TEST_F(ServerBase, APartBehindThePointOfAWholeNumberGoesToTheNearestEven) {
  Db().Execute("INSERT INTO VT(START, DUREE) VALUES(2.5, ?)", {3.5});
  const auto row = Db().OpenRecordset("SELECT START, DUREE FROM VT");
  EXPECT_EQ(row->Field("START"), Value(int64_t{2}));
  EXPECT_EQ(row->Field("DUREE"), Value(int64_t{4}));
}

TEST_F(ServerBase, ATextIsRefusedByAFieldOfRealsOrOfYesAndNo) {
  std::string text;
  EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO Discotheque(LASTDIFF) VALUES('x')"); }, &text),
            kErrValueRefused);
  EXPECT_EQ(text, "Discotheque.LASTDIFF holds a number, not a text");
  EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO VT(CUT) VALUES(?)", {std::string("yes")}); }),
            kErrValueRefused);
}

TEST_F(ServerBase, AnIndexThatIsMadeAnewIsNoOtherStructure) {
  Db().Tables().DeleteField("Discotheque", "COMMENTAIRE");
  Db().PutStandIns();
  auto& server = TestServer::Get();
  ASSERT_EQ(server.Try(made->Name(), "REINDEX TABLE CONCURRENTLY \"Discotheque\""), "");
  EXPECT_FALSE(Db().Tables().ChangedSinceStandIns());
  EXPECT_EQ(Db().OpenRecordset("SELECT COMMENTAIRE FROM Discotheque")->RecordCount(), 0);
  ASSERT_EQ(server.Try(made->Name(), "ALTER TABLE \"Toph\" ADD COLUMN \"NEW\" bigint"), "");
  EXPECT_TRUE(Db().Tables().ChangedSinceStandIns());
}

TEST_F(ServerBase, AStructureThatTheServersOwnToolsChangedCountsOnceItIsMet) {
  ASSERT_TRUE(Db().Tables().Has("Toph"));
  const int64_t before = Db().ChangeCounter();
  ASSERT_EQ(TestServer::Get().Try(made->Name(), "ALTER TABLE \"Toph\" ADD COLUMN \"NEW\" bigint"),
            "");
  EXPECT_EQ(Db().ChangeCounter(), before);
  EXPECT_NE(Db().Tables().Item("Toph").FindField("NEW"), nullptr);
  EXPECT_EQ(Db().ChangeCounter(), before + 1);
}

TEST_F(ServerBase, AKnownQueryServesOnWhereAColumnBecameOneOfAnotherType) {
  const auto become = [this](const std::string& type) {
    return TestServer::Get().Try(made->Name(), "ALTER TABLE \"Toph\" ALTER \"HEURE\" TYPE " + type);
  };
  const std::string hours = "SELECT HEURE FROM Toph WHERE HEURE < 2";
  const auto opened = [&] { return ColumnOf(*Db().OpenRecordset(hours), "HEURE"); };
  const auto walked = [&] {
    Strings read;
    Db().ReadRows(hours, [&read](const RowView& row) { read.emplace_back(row.Text(0)); });
    return read;
  };
  const Strings both = {"0", "1"};
  ASSERT_EQ(opened(), both);
  ASSERT_EQ(become("integer"), "");
  EXPECT_EQ(opened(), both);
  ASSERT_EQ(become("bigint"), "");
  EXPECT_EQ(walked(), both);
  ASSERT_EQ(become("integer"), "");
  Db().BeginTrans();
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('kept')");
  EXPECT_EQ(opened(), both);
  Db().CommitTrans();
  ASSERT_EQ(become("bigint"), "");
  Db().BeginTrans();
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('kept too')");
  EXPECT_EQ(walked(), both);
  Db().CommitTrans();
  EXPECT_EQ(ColumnOf(*Db().OpenRecordset("SELECT LIBELLE FROM VT"), "LIBELLE"),
            (Strings{"kept", "kept too"}));
}

TEST_F(ServerBase, AKeyOfAnotherNameStillNumbersTheRows) {
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('first')");
  ASSERT_EQ(TestServer::Get().Try(made->Name(), "ALTER TABLE \"VT\" RENAME \"CODE\" TO \"Id\""),
            "");
  Db().Open(false);
  EXPECT_EQ(Db().PutStandIns(), Strings{"VT has no column CODE: the numbers of its rows are read"});
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('second')");
  const auto rows = Db().OpenTable("VT");
  rows->SetIndex("CODE");
  rows->Seek("=", int64_t{2});
  ASSERT_FALSE(rows->NoMatch());
  EXPECT_EQ(rows->Text("LIBELLE"), "second");
  rows->Edit();
  rows->Set("LIBELLE", std::string("again"));
  rows->Update();
  EXPECT_EQ(Db().OpenRecordset("SELECT LIBELLE FROM VT WHERE CODE = 2")->Text("LIBELLE"), "again");
}

TEST_F(ServerBase, ANumberThatIsKeptAsATextIsReadAsOne) {
  auto& server = TestServer::Get();
  ASSERT_EQ(server.Try(made->Name(),
                       "ALTER TABLE \"Discotheque\" DROP CONSTRAINT IF EXISTS \"x\"; ALTER TABLE "
                       "\"Toph\" ADD COLUMN \"T\" text; UPDATE \"Toph\" SET \"T\" = "
                       "\"HEURE\" || ' o''clock'; ALTER TABLE \"Toph\" DROP COLUMN \"HEURE\"; "
                       "ALTER TABLE \"Toph\" RENAME \"T\" TO \"HEURE\"; UPDATE \"Toph\" SET "
                       "\"HEURE\" = 'noon' WHERE \"HEURE\" = '12 o''clock'"),
            "");
  Db().Open(false);
  EXPECT_EQ(Db().PutStandIns(), Strings{"Toph.HEURE is of type TEXT: read as a number"});
  EXPECT_EQ(Db().OpenRecordset("SELECT * FROM Toph WHERE HEURE = 23")->RecordCount(), 1);
  EXPECT_EQ(Db().OpenRecordset("SELECT * FROM Toph WHERE HEURE = 0")->RecordCount(), 2);
}

TEST_F(ServerBase, OfAnOlderVersionGetsThisOnesFunctions) {
  auto& server = TestServer::Get();
  ASSERT_EQ(server.Try(made->Name(),
                       "UPDATE zemo.base SET functions = 0; DROP FUNCTION zemo.pattern(text)"),
            "");
  Db().Open(false);
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('a*')");
  const auto rows = Db().OpenRecordset("SELECT LIBELLE FROM VT WHERE 'abc' LIKE LIBELLE");
  EXPECT_EQ(ColumnOf(*rows, "LIBELLE"), Strings{"a*"});
  EXPECT_EQ(
      server.Try(made->Name(), "DO 'BEGIN ASSERT (SELECT functions > 0 FROM zemo.base); END'"), "");
}

TEST_F(ServerBase, OfANewerVersionIsOnlyReadAndSaysSo) {
  auto& server = TestServer::Get();
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('old')");
  ASSERT_EQ(server.Try(made->Name(), "UPDATE zemo.base SET form = form + 1"), "");
  // Who has it open is refused by the server, who opens it knows it from the beginning.
  const auto refused = [&](const std::string& when) {
    std::string text;
    EXPECT_EQ(ErrorOf([&] { Db().Execute("INSERT INTO VT(LIBELLE) VALUES('new')"); }, &text),
              kErrReadOnly)
        << when;
    EXPECT_NE(text.find("was made by a newer version of the program: this one only reads it"),
              std::string::npos)
        << text;
  };
  refused("open");
  Db().Open(false);
  refused("opened");
  EXPECT_EQ(ErrorOf([&] { Db().Tables().Delete("VT"); }), kErrReadOnly);
  EXPECT_EQ(ErrorOf([&] { Db().BeginTrans(); }), kErrReadOnly);
  const Strings told = Db().PutStandIns();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].find("newer version"), std::string::npos) << told[0];
  const auto rows = Db().OpenRecordset("SELECT LIBELLE FROM VT");
  EXPECT_EQ(ColumnOf(*rows, "LIBELLE"), Strings{"old"});
  EXPECT_EQ(server.Try(made->Name(), "INSERT INTO \"VT\"(\"LIBELLE\") VALUES('tool')"), "");
}

TEST_F(ServerBase, IsCompactedBesideWhoWritesAndReads) {
  for (int i = 0; i < 200; ++i) Db().Execute("INSERT INTO VT(LIBELLE) VALUES('x')");
  Db().Execute("DELETE FROM VT WHERE CODE <= 190");
  OtherStation other(made->Closed());
  EXPECT_EQ(other.One("SELECT COUNT(*) FROM VT"), "10");
  EXPECT_TRUE(Db().CompactInPlace());
  EXPECT_EQ(other.One("SELECT COUNT(*) FROM VT"), "10");
  other.Do("INSERT INTO VT(LIBELLE) VALUES('y')");
  const auto rows = Db().OpenTable("VT");
  rows->SetIndex("CODE");
  rows->Seek("=", int64_t{201});
  EXPECT_FALSE(rows->NoMatch());
}

TEST_F(ServerBase, AnIndexThatACompactionLeftHalfMadeIsNoneAndGoesWithTheNext) {
  auto& server = TestServer::Get();
  const size_t before = Db().Tables().Item("VT").Indexes.size();
  ASSERT_EQ(server.Try(made->Name(),
                       "CREATE INDEX half ON \"VT\" (\"LIBELLE\"); UPDATE pg_index SET "
                       "indisvalid = false WHERE indexrelid = 'half'::regclass"),
            "");
  Db().Open(false);
  EXPECT_EQ(Db().Tables().Item("VT").Indexes.size(), before);
  Db().CompactInPlace();
  EXPECT_NE(server.Try(made->Name(), "SELECT 'half'::regclass"), "");
}

TEST_F(ServerBase, TablesThatAreSetAsideAreWholeAndTheirPlaceIsFree) {
  Db().Execute("INSERT INTO VT(LIBELLE) VALUES('kept')");
  Db().BeginTrans();
  auto& serverBase = dynamic_cast<ServerDatabase&>(Db());
  serverBase.SetTablesAside("Triskin 2026-11-21");
  EXPECT_EQ(Db().Tables().Count(), 0);
  Db().RollbackTrans();
  EXPECT_EQ(Db().Tables().Count(), 13);
  Db().BeginTrans();
  serverBase.SetTablesAside("Triskin 2026-11-21");
  Db().CommitTrans();
  CreateTable(Db().Tables(), "VT");
  EXPECT_EQ(Db().OpenRecordset("SELECT * FROM VT")->RecordCount(), 0);
  std::string url = TestServer::Get().Url(made->Name());
  url += "&options=-csearch_path%3D%22Triskin%5C%202026-11-21%22";
  const auto kept = ClosedPostgresDatabase(url, std::make_shared<LockWait>());
  kept->Open(false);
  kept->Execute("INSERT INTO VT(LIBELLE) VALUES('next')");
  EXPECT_EQ(kept->LastInsertCode(), 2);
  EXPECT_EQ(kept->Tables().Count(), 13);
}

TEST_F(ServerBase, OtherProgramsOfOursAreTold) {
  auto& serverBase = dynamic_cast<ServerDatabase&>(Db());
  EXPECT_EQ(serverBase.OtherUser(), "");
  OtherStation other(made->Closed());
  EXPECT_NE(serverBase.OtherUser().find("is open in another program, on this machine"),
            std::string::npos);
}

TEST(ServerUrl, ShowsHostPortUserAndBaseAlone) {
  EXPECT_EQ(ShownServerUrl("postgresql://radio:secret@db.station:5433/air?sslmode=require"),
            "postgresql://radio@db.station:5433/air");
  EXPECT_EQ(ShownServerUrl("postgres://radio@/air?host=/run/db&password=secret"),
            "postgresql://radio@/air?host=/run/db");
  EXPECT_EQ(ShownServerUrl("postgresql:///?service=radio"), "postgresql:///?service=radio");
  EXPECT_TRUE(HoldsPassword("postgresql://radio:secret@h/air"));
  EXPECT_TRUE(HoldsPassword("postgresql://radio@h/air?password=secret"));
  EXPECT_FALSE(HoldsPassword("postgresql://radio@h/air"));
}

TEST(ServerUrl, ThatIsNoneIsToldWithoutItsText) {
  EXPECT_EQ(WhyNoServerUrl("postgresql://radio:secret@h/air"), "");
  EXPECT_EQ(WhyNoServerUrl("postgresql:///?service=radio"), "");
  EXPECT_EQ(WhyNoServerUrl("mysql://radio:secret@h/air"),
            "holds no URL that begins with postgresql://");
  EXPECT_EQ(WhyNoServerUrl("postgresql://radio:secret@h/a\xC3\xA9r"),
            "holds a sign that a URL has only as %XX");
  EXPECT_EQ(WhyNoServerUrl("postgresql://radio:secret@h/air?nothing=1"),
            "holds a URL that cannot be read");
  EXPECT_EQ(WhyNoServerUrl("postgresql://radio:secret@h"),
            "holds a URL that names no base behind the server");
}

// What libpq takes for a host, a port or a base is shown.
TEST(ServerUrl, APasswordThatIsNotEncodedIsTakenForNothingElse) {
  for (const char* url : {"postgresql://radio:pa/ss@h/air", "postgresql://radio:p@ss@h/air",
                          "postgresql://radio:p@s/s@h/air", "postgresql://radio:p@/ss@h/air",
                          "postgresql://radio:p?a@ss@h/air"})
    EXPECT_EQ(WhyNoServerUrl(url), "holds a sign that a URL has only as %XX") << url;
  EXPECT_EQ(WhyNoServerUrl("postgresql://radio:secret/air"), "holds a URL whose port is no number");
  for (const char* url :
       {"postgresql://radio:p%40s%2Fs@h/air", "postgresql://radio:pa?ss@h/air",
        "postgresql://radio@h1:5432,h2:5433/air",
        "postgresql://radio@/air?host=/run/db&password=p@s/s", "postgresql://%2Frun%2Fdb/air"})
    EXPECT_EQ(WhyNoServerUrl(url), "") << url;
}

}  // namespace
}  // namespace zemo
