// `zemoradio move`, and the commands on a station whose base stands on a server.
#include <gtest/gtest.h>

#include "BlackBox.h"
#include "support/Child.h"
#include "support/TestServer.h"

namespace zemo {
namespace {

using test::TestServer;

class MoveCommand : public BlackBox {
 protected:
  void SetUp() override {
    BlackBox::SetUp();
    if (!TestServer::Get().Missing().empty()) GTEST_SKIP() << TestServer::Get().Missing();
    made_ = TestServer::Get().NewBase();
  }
  void TearDown() override {
    if (!made_.empty()) TestServer::Get().Drop(made_);
    BlackBox::TearDown();
  }
  std::string Url() const { return TestServer::Get().Url(made_); }
  Result MoveTo(const std::string& to) const {
    return Run("move --station station --machine machine --to '" + to + "'");
  }
  // An assertion in the server's own SQL; empty: it holds.
  std::string OnServer(const std::string& condition) const {
    return TestServer::Get().Try(made_, "DO $$ BEGIN ASSERT (" + condition + "); END $$");
  }
  void ExpectNoPassword(const Result& result) const {
    EXPECT_EQ((result.out + result.err).find("secret"), std::string::npos)
        << result.out << result.err;
  }
  std::string made_;
};

TEST_F(MoveCommand, TellsEachTableWithRowsAndChecksumTheSameOnBothWays) {
  MakeStation({2, 3});
  const Result there = MoveTo(Url());
  EXPECT_EQ(there.status, 0) << there.err;
  EXPECT_EQ(there.err, "");
  ExpectNoPassword(there);
  const Result back = MoveTo("file");
  EXPECT_EQ(back.status, 0) << back.err;
  ExpectNoPassword(back);
  std::vector<std::string> to = LinesOf(there.out);
  std::vector<std::string> from = LinesOf(back.out);
  ASSERT_EQ(to.size(), 14U) << there.out;
  EXPECT_NE(there.out.find("Discotheque: 2 rows, checksum "), std::string::npos) << there.out;
  EXPECT_EQ(to.back().rfind("the base is now postgresql://radio@/" + made_, 0), 0U) << to.back();
  EXPECT_NE(to.back().find("; as it was it is kept as Triskin "), std::string::npos);
  EXPECT_EQ(from.back().rfind("the base is now " + Path("station/Triskin.MDB"), 0), 0U)
      << from.back();
  to.pop_back();
  from.pop_back();
  EXPECT_EQ(to, from);
  EXPECT_EQ(Shell("sqlite3 station/Triskin.MDB 'PRAGMA integrity_check; SELECT COUNT(*) FROM "
                  "Discotheque'")
                .out,
            "ok\n2\n");
}

TEST_F(MoveCommand, TheCommandsWorkOnTheServersBase) {
  MakeStation({2}, true);
  ASSERT_EQ(MoveTo(Url()).status, 0);

  const Result check = Run("check --station station --machine machine");
  ExpectNoPassword(check);
  EXPECT_EQ(check.out.find("base: "), std::string::npos) << check.out;

  // A simulation leaves the server's base alone, one in its place does not.
  const std::string simulate =
      "simulate --station station --for 60 --from '2026-11-21 12:00:00' --trace trace";
  const Result copied = Run(simulate);
  EXPECT_EQ(copied.status, 0) << copied.err;
  EXPECT_NE(ReadText(root_ / "trace").find("\"event\":\"start\""), std::string::npos);
  EXPECT_EQ(ReadText(root_ / "trace").find("secret"), std::string::npos);
  EXPECT_EQ(OnServer("SELECT count(*) = 0 FROM \"Rapport\""), "");
  const Result inPlace = Run(simulate + " --in-place");
  EXPECT_EQ(inPlace.status, 0) << inPlace.err;
  EXPECT_EQ(OnServer("SELECT count(*) > 0 FROM \"Rapport\""), "");
  EXPECT_EQ(ReadText(root_ / "station/Messages.Txt").find("secret"), std::string::npos);

  const Result report =
      Run("report --station station --machine machine --from 2026-11-21 --to 2026-11-21");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("Title 1"), std::string::npos) << report.out;
  const Result set = Run("settings --station station --machine machine set FadeOut 1234");
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(OnServer("SELECT \"FadeOut\" = 1234 FROM \"Cnf\""), "");
  PutWav("new.wav", 2);
  const Result added = Run("import --station station --machine machine new.wav");
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(OnServer("SELECT count(*) = 2 FROM \"Discotheque\""), "");
  const Result compact = Run("compact --station station --machine machine");
  EXPECT_EQ(compact.status, 0) << compact.err;
  EXPECT_NE(compact.out.find(": compacted on its server\n"), std::string::npos) << compact.out;
  for (const Result* result : {&copied, &inPlace, &report, &set, &added, &compact})
    ExpectNoPassword(*result);
}

TEST_F(MoveCommand, ARunGoesOnAirFromTheServer) {
  MakeStation({2}, true);
  ASSERT_EQ(MoveTo(Url()).status, 0);
  Run("settings --station station --machine machine set Langue 3");  // not the locale's
  const Result air = Run("run --station station --machine machine --output null --for 3");
  EXPECT_EQ(air.status, 0) << air.err;
  ExpectNoPassword(air);
  EXPECT_EQ(OnServer("SELECT count(*) > 0 FROM \"Rapport\""), "");
  EXPECT_EQ(OnServer("SELECT \"Langue\" = 3 FROM \"Cnf\""), "");
  EXPECT_FALSE(std::filesystem::exists(root_ / "station/Triskin.MDB"));
}

// By the replica that going on air has left on the machine.
TEST_F(MoveCommand, TheCommandsThatAskDoSoWithoutTheServer) {
  MakeStation({2}, true);
  ASSERT_EQ(MoveTo(Url()).status, 0);
  const std::string folders = " --station station --machine machine";
  ASSERT_EQ(Run("run" + folders + " --output null --for 3").status, 0);
  TestServer::Get().Stop();
  const Result why = Run("why" + folders + " --code 1");
  const Result simulated =
      Run("simulate" + folders + " --for 60 --from '2027-01-09 12:00:00' --trace trace");
  const Result elsewhere = Run("simulate --station station --for 60 --trace other");
  TestServer::Get().Start();
  EXPECT_EQ(why.status, 0) << why.err;
  EXPECT_NE(why.out.find("Artist 1 - Title 1"), std::string::npos) << why.out;
  EXPECT_NE(why.err.find("the replica on this machine answers"), std::string::npos) << why.err;
  ExpectNoPassword(why);
  EXPECT_EQ(simulated.status, 0) << simulated.err;
  EXPECT_NE(ReadText(root_ / "trace").find("\"event\":\"start\""), std::string::npos);
  EXPECT_NE(elsewhere.status, 0);
}

TEST_F(MoveCommand, IsRefusedWhileTheStationIsOnAir) {
  MakeStation({2}, true);
  const std::string move = "$zemoradio move --station station --machine other --to '" + Url() + "'";
  const Result refused = Shell(
      "$zemoradio run --station station --machine machine --output null >air & run=$!; "
      "i=0; until [ -s air ] || [ $i -ge 300 ]; do sleep 0.1; i=$((i+1)); done; " +
      move + "; status=$?; kill $run; wait $run; exit $status");
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("is open in another program"), std::string::npos) << refused.err;
  EXPECT_TRUE(std::filesystem::exists(root_ / "station/Triskin.MDB"));
  EXPECT_EQ(OnServer("SELECT to_regclass('\"Cnf\"') IS NULL"), "");
}

TEST_F(MoveCommand, IsRefusedWhileRowsThatWereAiredHaveStillToBeStored) {
  MakeStation({5, 5, 5}, true);
  Shell(
      "$zemoradio run --station station --machine machine --output null >air & run=$!; "
      "i=0; until [ -s air ] || [ $((i=i+1)) -gt 500 ]; do sleep 0.02; done; "
      "mkfifo hold; sqlite3 station/Triskin.MDB <hold & exec 3>hold; "
      "echo '.timeout 5000' >&3; echo 'BEGIN IMMEDIATE;' >&3; i=0; "
      "until [ -s machine/KeptRows-* ] || [ $((i=i+1)) -gt 1000 ]; do sleep 0.02; done; "
      "kill -KILL $run; wait $run; exec 3>&-");
  const Result refused = MoveTo(Url());
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_NE(refused.err.find("the base has still to take rows that were aired, in "),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("/machine/KeptRows-"), std::string::npos) << refused.err;
  EXPECT_TRUE(std::filesystem::exists(root_ / "station/Triskin.MDB"));
  Shell("$zemoradio run --station station --machine machine --output null --for 1");
  EXPECT_EQ(MoveTo(Url()).status, 0);
}

TEST_F(MoveCommand, ABaseThatIsDumpedAndRestoredIsTheSame) {
  MakeStation({2, 3});
  const Result there = MoveTo(Url());
  ASSERT_EQ(there.status, 0) << there.err;
  const std::string restored = TestServer::Get().NewBase();
  const std::string tools = "/usr/lib/postgresql/15/bin/";
  const Result copied =
      Shell(tools + "pg_dump --format=custom --file=dump '" + Url() + "' && " + tools +
            "pg_restore --exit-on-error --dbname='" + TestServer::Get().Url(restored) + "' dump");
  EXPECT_EQ(copied.status, 0) << copied.err;
  Put("station/Base.Ini", TestServer::Get().Url(restored) + "\n");
  const Result back = MoveTo("file");
  EXPECT_EQ(back.status, 0) << back.err;
  std::vector<std::string> to = LinesOf(there.out);
  std::vector<std::string> from = LinesOf(back.out);
  to.pop_back();
  from.pop_back();
  EXPECT_EQ(to, from);
  TestServer::Get().Drop(restored);
}

TEST_F(MoveCommand, AWordThatIsNoUrlIsToldWithoutIt) {
  MakeStation({2});
  const Result wrong = MoveTo("mysql://radio:secret@host/air");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "zemoradio: --to holds no URL that begins with postgresql://, and is not the word "
            "file\n");
}

TEST_F(MoveCommand, AFolderThatNamesNoBaseOrTwoIsToldInOneLine) {
  const Result neither = Run("report --station station --from 2026-11-21 --to 2026-11-21");
  EXPECT_EQ(neither.status, 1);
  EXPECT_EQ(neither.err,
            "zemoradio: there is no base in station: neither a Triskin.MDB nor a Base.Ini that "
            "names one on a server\n");
  MakeStation({2});
  Put("station/Base.Ini", "postgresql://radio:secret@host/air\n");
  for (const char* command : {"report --from 2026-11-21 --to 2026-11-21", "compact", "why --code 1",
                              "settings", "grid", "run --output null --for 1"}) {
    const Result both = Run(std::string(command) + " --station station");
    EXPECT_EQ(both.status, 1) << command;
    EXPECT_EQ(LinesOf(both.err).size(), 1U) << both.err;
    EXPECT_NE(both.err.find("holds both Triskin.MDB and Base.Ini: only one of them can name the "
                            "base"),
              std::string::npos)
        << command << ": " << both.err;
    ExpectNoPassword(both);
  }
  const Result check = Run("check --station station");
  EXPECT_NE(check.out.find("check: base: Base.Ini: "), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("holds both Triskin.MDB and Base.Ini"), std::string::npos);
}

// The server fails while the station is on air, and comes back.
TEST_F(MoveCommand, ARunGoesOnWithoutTheServerWhichGetsAllRowsOnceWhenItIsBack) {
  MakeStation(std::vector<int>(40, 1), true);
  ASSERT_EQ(MoveTo(Url()).status, 0);
  test::Child air({"sh", "-c",
                   "exec " + Program() + " run --station " + Path("station") + " --machine " +
                       Path("machine") + " --output null >" + Path("air")});
  const auto number = [this](const std::string& sql) {
    return std::atoi(
        Shell("sqlite3 -cmd '.timeout 5000' machine/Replica-*.MDB \"" + sql + "\"").out.c_str());
  };
  const auto comes = [](const std::function<bool()>& condition) {
    return test::WaitFor(condition, [] { usleep(50'000); });
  };
  EXPECT_TRUE(comes([&] { return OnServer("SELECT count(*) > 1 FROM \"Rapport\"").empty(); }));
  TestServer::Get().Stop();
  const int before = number("SELECT count(*) FROM Rapport");
  EXPECT_TRUE(comes([&] { return number("SELECT count(*) FROM Rapport") >= before + 3; }))
      << ReadText(root_ / "air") << ReadText(root_ / "station/Messages.Txt");
  EXPECT_GE(number("SELECT count(*) FROM zemo_queue"), 3);
  TestServer::Get().Start();
  EXPECT_TRUE(comes([&] { return number("SELECT count(*) FROM zemo_queue") == 0; }));
  EXPECT_EQ(air.EndBy(SIGTERM), 0);
  EXPECT_EQ(number("SELECT count(*) FROM zemo_queue"), 0);
  const std::string rows = std::to_string(number("SELECT count(*) FROM Rapport"));
  EXPECT_EQ(OnServer("SELECT count(*) = " + rows + " AND count(DISTINCT \"CODE\") = " + rows +
                     " FROM \"Rapport\""),
            "");
  const std::string log = ReadText(root_ / "station/Messages.Txt");
  EXPECT_NE(log.find("; the replica on this machine serves"), std::string::npos) << log;
  EXPECT_NE(log.find(" is reached again"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(MoveCommand, IsRefusedWhileWritesOfTheMachineWait) {
  MakeStation(std::vector<int>(40, 1), true);
  ASSERT_EQ(MoveTo(Url()).status, 0);
  const std::string run = "run --station station --machine machine --output null --for 2";
  ASSERT_EQ(Run(run).status, 0);
  TestServer::Get().Stop();
  const Result away = Run(run);
  EXPECT_EQ(away.status, 0) << away.err;
  TestServer::Get().Start();
  const Result refused = MoveTo("file");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(" writes of this machine: start the station once"), std::string::npos)
      << refused.err;
  ASSERT_EQ(Run(run).status, 0);
  EXPECT_EQ(MoveTo("file").status, 0);
}

}  // namespace
}  // namespace zemo
