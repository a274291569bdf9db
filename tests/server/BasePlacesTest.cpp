// Which base a station's folder names.
#include <gtest/gtest.h>

#include "station/BasePlaces.h"
#include "support/TestStation.h"

namespace zemo {
namespace {

using test::TempFolder;

class Places : public testing::Test {
 protected:
  TempFolder dir;
  LocalFolder folder{dir.Path(), kNoDiskSync};
  BasePlace Now() const { return PlaceOfBase(folder); }
  // What keeps the base of a "Base.Ini" of these bytes from being opened, behind the file's path.
  std::string FaultOf(std::string_view bytes) {
    folder.Write("Base.Ini", bytes);
    const std::string fault = Now().fault;
    EXPECT_FALSE(Now().isFile);
    EXPECT_EQ(fault.find("secret"), std::string::npos) << fault;
    if (fault.empty()) return fault;
    const std::string path = dir.Path() + "/Base.Ini ";
    EXPECT_EQ(fault.substr(0, path.size()), path);
    return fault.substr(path.size());
  }
};

TEST_F(Places, WithoutAnyOfThemTheFileIsStillToBeMade) {
  EXPECT_FALSE(NamesBase(folder));
  EXPECT_TRUE(Now().isFile);
  EXPECT_EQ(Now().name, dir.Path() + "/Triskin.MDB");
  EXPECT_EQ(Now().fault, "");
}

TEST_F(Places, TheFileIsFoundInAnySpelling) {
  folder.Write("triskin.mdb", "base");
  EXPECT_TRUE(NamesBase(folder));
  EXPECT_EQ(Now().name, dir.Path() + "/triskin.mdb");
}

TEST_F(Places, ALineIsTheServersBaseHoweverItEnds) {
  for (const char* line :
       {"postgresql://radio:secret@host/air", "postgresql://radio:secret@host/air\r\n",
        "\xEF\xBB\xBFpostgresql://radio:secret@host/air\n\n",
        " postgres://radio:secret@host/air "}) {
    EXPECT_EQ(FaultOf(line), "") << line;
    EXPECT_EQ(Now().name, "postgresql://radio@host/air");
  }
}

TEST_F(Places, ADamagedLineIsToldWithoutWhatItHolds) {
  EXPECT_EQ(FaultOf(""), "is empty: its line is the URL of the base on its server");
  EXPECT_EQ(FaultOf("\r\n \r\n"), "is empty: its line is the URL of the base on its server");
  EXPECT_EQ(FaultOf("postgresql://a:secret@b/c\r\npostgresql://a:secret@b/d"),
            "holds more than one line");
  EXPECT_EQ(FaultOf("mysql://a:secret@b/c"), "holds no URL that begins with postgresql://");
  EXPECT_EQ(FaultOf("postgresql://a:secret@b/caf\xE9"), "holds a sign that a URL has only as %XX");
  EXPECT_EQ(FaultOf("postgresql://a:secret@b:x y/c"), "holds a sign that a URL has only as %XX");
  EXPECT_EQ(FaultOf("postgresql://a:secret@[b/c"), "holds a URL that cannot be read");
  EXPECT_EQ(FaultOf("postgresql://a:secret@b"), "holds a URL that names no base behind the server");
  EXPECT_EQ(FaultOf(std::string("postgresql://a:secret@b/c\0d", 27)),
            "holds a sign that a URL has only as %XX");
}

TEST_F(Places, OneThatCannotBeReadIsTold) {
  test::TestStation on;
  on.stationFolder.Write("Base.Ini", "postgresql://radio@host/air");
  on.stationFolder.unreadable = "Base.Ini";
  const BasePlace place = PlaceOfBase(on.stationFolder);
  EXPECT_EQ(place.fault, on.stationDir.Path() + "/Base.Ini: I/O error");
}

TEST_F(Places, BothAtOnceNameNone) {
  folder.Write("Triskin.MDB", "base");
  folder.Write("base.ini", "postgresql://radio@host/air");
  EXPECT_EQ(Now().fault, dir.Path() +
                             "/ holds both Triskin.MDB and Base.Ini: only one of them can name the "
                             "base");
}

TEST_F(Places, WhatAMoveLeftCountsOnlyWhereNothingElseNamesTheBase) {
  folder.Write("Base.New", "postgresql://radio@new/air");
  EXPECT_EQ(Now().name, "postgresql://radio@new/air");
  folder.Write("Base.Ini", "postgresql://radio@old/air");
  EXPECT_EQ(Now().name, "postgresql://radio@old/air");
  folder.Remove("Base.Ini");
  folder.Write("Triskin.MDB", "base");
  EXPECT_TRUE(Now().isFile);
  EXPECT_EQ(Now().fault, "");
}

TEST_F(Places, AStationWithADamagedLineDoesNotStartAndMakesNoFile) {
  test::TestStation made;
  made.stationFolder.Write("Base.Ini", "postgresql://radio:secret@host");
  test::TestStation on("2026-11-21 12:00:00", made.stationDir.Path());
  try {
    on.Load();
    FAIL() << "it starts";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.Number(), kErrBadDatabase);
    EXPECT_EQ(error.what(), made.stationDir.Path() +
                                "/Base.Ini holds a URL that names no base behind the server");
  }
  EXPECT_FALSE(on.stationFolder.Exists("Triskin.MDB"));
}

}  // namespace
}  // namespace zemo
