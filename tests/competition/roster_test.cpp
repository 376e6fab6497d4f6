// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the roster files: line lengths, closing line breaks, flags apart from names,
// results kept across re-reads, and files that are missing or too long.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/competition/competition.h"
#include "game/menus/menus.h"
#include "game/settings/letters.h"
#include "tests/competition/roster_files.h"
#include "tests/support/game_fixture.h"

namespace {

// Checks how the three roster files become records in the global roster table. Each test writes or
// removes the files, calls ReadRosterForWorldCup and looks at roster and competitorCount; the
// count follows the first names, while surnames and flags are matched to them by line. Several
// tests plant old values before the read, because a cleared record would look empty even if the
// read had never written to it.
class RosterTest : public GameWindowTest {
   protected:
    // The base fixture comes first, then the table is cleared, so a value found later comes from
    // the test itself or from its files.
    void SetUp() override {
        GameWindowTest::SetUp();
        ClearWorldCup();
    }
    void TearDown() override {
        RemoveRosterFiles();
        ClearWorldCup();
    }
};

TEST_F(RosterTest, TwentyLinesGiveTwentyCompetitors) {
    WriteRosterFiles(JoinLines(NumberedLines("First", 20)), JoinLines(NumberedLines("Sur", 20)),
                     JoinLines(NumberedLines("", 20)));
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 20);
    EXPECT_STREQ(roster[0].firstName, "First1");
    EXPECT_STREQ(roster[19].firstName, "First20");
    EXPECT_STREQ(roster[19].surname, "Sur20");
    EXPECT_STREQ(roster[19].flagText, "20");
    EXPECT_EQ(roster[19].flagIndex, 20);
    // Without a closing line break the twentieth line is the last, so record 20 keeps the empty
    // name it was cleared to.
    EXPECT_STREQ(roster[20].firstName, "");
}

TEST_F(RosterTest, AClosingLineBreakAddsOneEmptyCompetitor) {
    // Record 20 is the one the closing break adds. The old flag and name must be overwritten by
    // the empty last lines, not merely be absent.
    roster[20].flagIndex = 9;
    std::strcpy(roster[20].firstName, "Old");
    WriteRosterFiles(JoinLines(NumberedLines("First", 20), true),
                     JoinLines(NumberedLines("Sur", 20), true),
                     JoinLines(NumberedLines("", 20), true));
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 21);
    EXPECT_STREQ(roster[20].firstName, "");
    EXPECT_STREQ(roster[20].surname, "");
    EXPECT_EQ(roster[20].flagIndex, 0) << "the empty flag line reads as AUT";
}

TEST_F(RosterTest, AnEmptyFileGivesOneEmptyEntry) {
    WriteRosterFiles("", "", "");
    // A 9 here shows that an empty flag line writes 0 over the old flag, unlike a flag line that
    // is not there at all.
    roster[0].flagIndex = 9;
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 1);
    EXPECT_STREQ(roster[0].firstName, "");
    EXPECT_EQ(roster[0].flagIndex, 0);
}

TEST_F(RosterTest, ALongFirstNameSpillsIntoTheNextCompetitor) {
    WriteRosterFiles(JoinLines({"Bartholomews", "Maximilianusxy", "Eve"}),
                     JoinLines({"Kowalski", "Nowak", "Lee"}), JoinLines({"1", "2", "3"}));
    ReadRosterForWorldCup();
    // A 12-character name loses its last character to the next entry, a 14-character one
    // its last three; every later first name moves down one against the surnames.
    ASSERT_EQ(competitorCount, 5);
    const char* firstNames[] = {"Bartholomew", "s", "Maximilianu", "sxy", "Eve"};
    // Only the first names spill. Three surname lines stand against five entries, so "Nowak" lands
    // on the spilled "s" and the last two entries get empty surnames.
    const char* surnames[] = {"Kowalski", "Nowak", "Lee", "", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(roster[i].firstName, firstNames[i]) << i;
        EXPECT_STREQ(roster[i].surname, surnames[i]) << i;
    }
}

// The limits are 11 letters for a first name, 15 for a surname and 3 for a flag. A line of just
// that length must still use up its own break; otherwise the leftover break would read as an extra
// empty entry and the count would pass 2.
TEST_F(RosterTest, LinesThatFillTheirFieldExactlyKeepTheirLineBreak) {
    WriteRosterFiles(JoinLines({"Abcdefghijk", "Bob"}), JoinLines({"Abcdefghijklmno", "Smith"}),
                     JoinLines({"123", "21"}));
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 2);
    EXPECT_STREQ(roster[0].firstName, "Abcdefghijk");
    EXPECT_STREQ(roster[0].surname, "Abcdefghijklmno");
    EXPECT_STREQ(roster[1].firstName, "Bob");
    EXPECT_STREQ(roster[1].surname, "Smith");
    EXPECT_EQ(roster[0].flagIndex, 123);
    EXPECT_EQ(roster[1].flagIndex, 21);
}

TEST_F(RosterTest, WindowsLineBreaksReadAsOne) {
    // The first name already fills its 11 letters, so a '\r' counted as a letter would spill into
    // the next entry. The closing break of the first names makes the third competitor, although
    // there are only two surnames.
    WriteRosterFiles("Abcdefghijk\r\nAnn\r\n", "Lee\r\nSmith", "7\r\n3\r\n");
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 3);
    EXPECT_STREQ(roster[0].firstName, "Abcdefghijk");
    EXPECT_STREQ(roster[1].firstName, "Ann");
    EXPECT_STREQ(roster[1].surname, "Smith");
    EXPECT_STREQ(roster[2].firstName, "");
    EXPECT_STREQ(roster[1].flagText, "3");
}

TEST_F(RosterTest, FlagLinesParseTheirLeadingDigits) {
    // The number ends at the first character that is no digit: "x7" gives 0, and so does " 5",
    // since a leading space is not skipped. The text itself is kept as written, so "07" stays "07"
    // beside the index 7.
    WriteRosterFiles("A\nB\nC\nD", "", JoinLines({"7", "07", "x7", " 5"}));
    ReadRosterForWorldCup();
    EXPECT_EQ(roster[0].flagIndex, 7);
    EXPECT_EQ(roster[1].flagIndex, 7);
    EXPECT_EQ(roster[2].flagIndex, 0);
    EXPECT_EQ(roster[3].flagIndex, 0);
    EXPECT_STREQ(roster[1].flagText, "07");
}

TEST_F(RosterTest, FlagsAndNamesAreCountedApart) {
    // With 9 everywhere, the 4 expected in record 3 can only come from the fourth flag line.
    for (CompetitorRecord& record : roster) record.flagIndex = 9;
    // More flags than names: the extra flags fill records the cup never shows.
    WriteRosterFiles("A\nB", "X", JoinLines({"1", "2", "3", "4"}));
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 2);
    EXPECT_EQ(roster[3].flagIndex, 4);
    EXPECT_STREQ(roster[1].surname, "") << "the surnames run out in step with the names";

    // Fewer flags than names: the competitors without a flag line keep theirs.
    WriteRosterFiles("A\nB\nC", "X\nY\nZ", "5");
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 3);
    EXPECT_EQ(roster[0].flagIndex, 5);
    // The 2 and 3 are left from the first read in this test. The single flag line reaches record 0
    // only, so this check depends on the order of the two reads.
    EXPECT_EQ(roster[1].flagIndex, 2);
    EXPECT_EQ(roster[2].flagIndex, 3);
}

TEST_F(RosterTest, ResultsSurviveEveryReRead) {
    WriteRosterFiles("A\nB\nC", "X\nY\nZ", "1\n2\n3");
    ReadRosterForWorldCup();
    roster[1].distance = 187;
    // Negative points are a valid result and must come through with their sign.
    roster[1].points = -7;
    competitorCount = 3;
    // The two screens are called through the same plain function pointer as the reader, and the
    // results are checked after each call, so a failure shows up at the first one that disturbs
    // them.
    for (void (*read)() : {ReadRosterForWorldCup, DrawCompetitorList, DrawStandings}) {
        read();
        EXPECT_EQ(roster[1].distance, 187);
        EXPECT_EQ(roster[1].points, -7);
        EXPECT_STREQ(roster[1].firstName, "B");
    }
}

TEST_F(RosterTest, MissingOrUnreadableFilesReadAsEmpty) {
    RemoveRosterFiles();
    // The old name must give way to an empty one: a missing file counts as one empty line, just as
    // an empty file does, hence the count of 1.
    std::strcpy(roster[0].firstName, "Old");
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 1);
    EXPECT_STREQ(roster[0].firstName, "");
    EXPECT_STREQ(roster[0].surname, "");
    EXPECT_EQ(roster[0].flagIndex, 0);
    DrawCompetitorList();
    DrawStandings();

    // A folder in place of a file opens but cannot be read.
    for (const char* file : {kFirstNamesFile, kSurnamesFile, kFlagsFile}) {
        // These folders stand at the very paths of the files; TearDown can clear them because
        // RemoveRosterFiles uses remove_all.
        std::filesystem::create_directories(file);
    }
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, 1);
    EXPECT_STREQ(roster[0].firstName, "");
    DrawCompetitorList();
    DrawStandings();
}

TEST_F(RosterTest, LinesBeyondTheTableAreIgnored) {
    WriteRosterFiles(JoinLines(NumberedLines("N", 150)), JoinLines(NumberedLines("S", 150)),
                     JoinLines(std::vector<std::string>(150, "12")));
    ReadRosterForWorldCup();
    EXPECT_EQ(competitorCount, kRosterSize);
    EXPECT_STREQ(roster[kRosterSize - 1].firstName, "N100");
    EXPECT_STREQ(roster[kRosterSize - 1].surname, "S100");
    EXPECT_EQ(roster[kRosterSize - 1].flagIndex, 12);
    // The screens stop at the end of the table too.
    DrawCompetitorList();
    DrawStandings();
    EXPECT_STREQ(roster[kRosterSize - 1].firstName, "N100");
}

// Names in UTF-8 or in the Windows code page 1250 are kept one byte per letter, the font's
// own, and their length limits count letters.
TEST_F(RosterTest, PolishAndGermanNamesReadFromEitherEncodingCountingLetters) {
    struct Case {
        const char* encoding;
        std::string firstNames, surnames;
    };
    const std::string utf8First = "Łukasz\nŻaneta Ćwikł\n\xEF\xBB\xBFX";
    // "Świątkowska-Ó" has 13 letters but takes 16 bytes in UTF-8. It fits the 15 of a surname only
    // if letters are counted, not bytes.
    const std::string utf8Sur = "Müßiggänger\nŚwiątkowska-Ó";
    // The literal is split after \xAF because a hex escape takes every hex digit that follows, and
    // the "a" of "aneta" is one.
    const std::string cp1250First =
        "\xA3ukasz\n\xAF"
        "aneta \xC6wik\xB3\nX";
    const std::string cp1250Sur = "M\xFC\xDFigg\xE4nger\n\x8Cwi\xB9tkowska-\xD3";
    for (const Case& c :
         {Case{"UTF-8", utf8First, utf8Sur}, Case{"1250", cp1250First, cp1250Sur}}) {
        SCOPED_TRACE(c.encoding);
        WriteRosterFiles(c.firstNames, c.surnames, "14\n7\n1");
        ReadRosterForWorldCup();
        // "Żaneta Ćwikł" is 12 letters with its space: 11 stay in record 1, "ł" becomes record 2,
        // and "X" moves down to record 3.
        EXPECT_EQ(competitorCount, 4) << "the 12-letter name spills one letter into a new entry";
        // The records hold the font's own bytes, so the expected names go through FontText as
        // well; comparing with the UTF-8 literals directly would fail for the accented letters.
        EXPECT_EQ(std::string(roster[0].firstName), FontText("Łukasz"));
        EXPECT_EQ(std::string(roster[1].firstName), FontText("Żaneta Ćwik"));
        EXPECT_EQ(std::string(roster[2].firstName), FontText("ł"));
        EXPECT_EQ(std::string(roster[0].surname), FontText("Müßiggänger"));
        EXPECT_EQ(std::string(roster[1].surname), FontText("Świątkowska-Ó"));
        EXPECT_STREQ(roster[3].firstName, "X") << "a byte order mark is no letter";
    }
}

TEST_F(RosterTest, LettersTheFontLacksShowAsQuestionMarksAndAsciiStaysAsItWas) {
    // The two UTF-8 bytes of "é" are one letter and so give one question mark, not two. \x7E is
    // the plain ASCII tilde and passes unchanged.
    WriteRosterFiles("Jos\xC3\xA9\nAnn\x7E", "Ren\xC3\xA9", "1\n2");
    ReadRosterForWorldCup();
    EXPECT_STREQ(roster[0].firstName, "Jos?");
    EXPECT_STREQ(roster[1].firstName, "Ann~");
    EXPECT_STREQ(roster[0].surname, "Ren?");
}

}  // namespace
