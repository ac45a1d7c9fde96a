// puntwijzer-check: the findings for files that each break one rule, the
// clean example files, and the command's exit status.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/check_command.h"
#include "check/ranking_check.h"
#include "check_run.h"
#include "ranking/file_reader.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace puntwijzer {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::TempDir;

const std::string kFixtures = PUNTWIJZER_FIXTURES "/check/";
const char* const kUtf16 =
    "1: fout: het bestand is opgeslagen als UTF-16: Puntwijzer leest het niet; sla het op als UTF-8 of Windows-1252";

TEST(Check, EachBrokenRuleIsReportedWhereItStands) {
    const struct {
        const char* file;
        int status;
        std::vector<std::string> findings;  // behind "FILE:"
    } cases[] = {
        {"no_end_line.txt",
         1,
         {"12: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score"}},
        {"end_line_capital.txt",
         1,
         {"7: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score",
          "7: waarschuwing: \"Einde\" is geen eindregel: alleen \"einde\" in kleine letters sluit de rankings af"}},
        {"score_not_integer.txt",
         1,
         {"12: fout: score van Quib is geen geheel getal: '1O' is not a valid integer value."}},
        {"score_above_1000.txt", 1, {"12: fout: score 1200 van Quib is 1000 of meer: de statistieken stoppen daar"}},
        {"newest_score_1000.txt",
         1,
         {"6: fout: nieuwste score van Quib is 1000: het programma meldt dan \"Speler niet gevonden\""}},
        {"label_reads_as_name.txt",
         1,
         {"2: fout: het label \"Tamsel\" leest als de naam van Tamsel: de regel erna telt als een score van Tamsel",
          "3: fout: score van Tamsel is geen geheel getal: 'Tamsel' is not a valid integer value."}},
        {"odd_lines_only.txt",
         1,
         {"6: fout: deze oneven regel \"Vennik\" leest als de naam van Vennik: de regel erna telt als een score van "
          "Vennik",
          "6: waarschuwing: Vennik staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden"}},
        {"spelled_in_capitals.txt",
         0,
         {"11: waarschuwing: \"QUIB\" is anders gespeld dan de knop Quib: telt mee in het verslag, niet in de grafiek",
          "13: waarschuwing: \"pirk\" is anders gespeld dan de knop Pirk: telt mee in het verslag, niet in de "
          "grafiek"}},
        {"empty_line_2.txt", 0, {"3: waarschuwing: lege regel: de knop Ranking toont geen ranglijst"}},
        {"line_of_blanks.txt",
         1,
         {"11: fout: regel met alleen spaties of tabs: de positie ziet hier het einde van de ranking, maar de knop "
          "Ranking toont ook alles erna; maak de regel helemaal leeg"}},
        {"ranking_line_ends_listing.txt",
         1,
         {"11: fout: \"Ranking\" sluit hier de ranking af voor de positie, maar de knop Ranking toont ook alles "
          "erna; zet er een lege regel voor"}},
        // Output is UTF-8 whatever the file's encoding; control bytes show as \xNN.
        {"windows1252_name.txt",
         1,
         {"4: fout: score van Ren\xc3\xa9 is geen geheel getal: '1O' is not a valid integer value.",
          "6: fout: score van Quib is geen geheel getal: '1\\x002' is not a valid integer value."}},
        // One Windows-1252 line makes the whole UTF-8 file read as Windows-1252.
        {"one_line_not_utf8.txt",
         1,
         {"7: fout: deze regel is geen UTF-8, de rest van het bestand wel: daarom leest Puntwijzer het hele bestand "
          "als Windows-1252 en toont het \"Chlo\xc3\xa9\" (regel 5) als \"Chlo\xc3\x83\xc2\xa9\"; sla deze regel op "
          "als "
          "UTF-8"}},
        {"ctrl_z_inside.txt",
         1,
         {"4: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score",
          "5: fout: Ctrl-Z (teken 26) op deze regel: Puntwijzer leest niets wat erna komt; haal het weg"}},
        {"mac_line_ends.txt",
         1,
         {"1: fout: de regels eindigen op CR alleen (zoals in oude Mac-bestanden): Puntwijzer leest het hele bestand "
          "als een regel; sla het op met LF- of CR LF-regeleinden"}},
        // Findings about lines the file does not have are about the file.
        {"only_end_line.txt",
         0,
         {" waarschuwing: het bestand heeft geen regel 3: de knop Ranking toont geen ranglijst"}},
        {"empty.txt",
         1,
         {" fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score",
          " waarschuwing: het bestand heeft geen regel 3: de knop Ranking toont geen ranglijst"}},
        {"only_nul_bytes.txt",
         1,
         {"1: fout: het bestand bevat geen tekst, alleen NUL-bytes: Puntwijzer vindt er geen ranking in"}},
        {"utf16_bom.txt", 1, {kUtf16}},
        {"utf16_no_bom.txt", 1, {kUtf16}},
        {"utf16_big_endian_no_bom.txt", 1, {kUtf16}},
        // Quib's score is missing: every line after it moves up by one.
        {"shifted_line.txt",
         1,
         {"6: fout: naam- en scoreregels zijn vanaf hier een regel verschoven: de naam \"Tamsel\" staat waar de "
          "score van Quib hoort; voeg de ontbrekende regel toe of haal de regel te veel weg",
          "6: waarschuwing: Tamsel staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden",
          "8: waarschuwing: Yorv staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden",
          "14: fout: naam- en scoreregels zijn vanaf hier een regel verschoven: de naam \"Quib\" staat waar de "
          "score van ronde 1 hoort; voeg de ontbrekende regel toe of haal de regel te veel weg",
          "18: waarschuwing: Bexo staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden",
          "24: waarschuwing: Vennik staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden"}},
        {"several_faults.txt",
         1,
         {"6: fout: nieuwste score van Quib is 1000: het programma meldt dan \"Speler niet gevonden\"",
          "11: waarschuwing: \"QUIB\" is anders gespeld dan de knop Quib: telt mee in het verslag, niet in de grafiek",
          "14: fout: score van Pirk is geen geheel getal: '1O' is not a valid integer value.",
          "17: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score",
          "17: waarschuwing: \"EINDE\" is geen eindregel: alleen \"einde\" in kleine letters sluit de rankings af"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = kFixtures + c.file;
        std::vector<std::string> expected;
        for (const auto& finding : c.findings) expected.push_back(file + ":" + finding);
        const CheckRun run = Check({file});
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "");
    }
}

// Lines that the listing, the position search and the scans read differently.
TEST(Check, LinesTheReadersTakeDifferently) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> findings;  // behind "FILE:"
    } cases[] = {
        {"a tab where the ranking ends",
         "Ranking\nr\nQuib\n5\n\t\n\neinde\n",
         {"5: fout: regel met alleen spaties of tabs: de positie ziet hier het einde van de ranking, maar de knop "
          "Ranking toont ook alles erna; maak de regel helemaal leeg"}},
        {"RANKING before any separator",
         "Ranking\nr\nQuib\n5\nRANKING\nr0\nPirk\n3\n\neinde\n",
         {"5: fout: \"RANKING\" is geen scheidingsregel: alleen \"Ranking\" met precies deze hoofdletters scheidt "
          "twee rankings; de spelers erna krijgen een positie in de huidige ranking"}},
        {"ranking after a separator",
         "Ranking\nr\nQuib\n5\n\n\nranking\nr0\nPirk\n3\n\neinde\n",
         {"7: waarschuwing: \"ranking\" is geen scheidingsregel: alleen \"Ranking\" met precies deze hoofdletters "
          "scheidt twee rankings"}},
        {"the end line in the listing",
         "Ranking\nr\nQuib\n5\neinde\n",
         {"5: waarschuwing: de knop Ranking toont de eindregel als een speler: zet er een lege regel voor"}},
        {"a score line too many",
         "Ranking\nr\nQuib\n5\n5\nPirk\n3\n\n\neinde\n",
         {"5: fout: naam- en scoreregels zijn vanaf hier een regel verschoven: de score \"5\" staat waar een naam "
          "hoort; voeg de ontbrekende regel toe of haal de regel te veel weg",
          "6: waarschuwing: Pirk staat op geen enkele even regel vanaf regel 3: de positie is niet te vinden"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", c.text).string();
        std::vector<std::string> expected;
        for (const auto& finding : c.findings) expected.push_back(file + ":" + finding);
        EXPECT_EQ(Check({file}).out, expected) << c.what;
    }
}

// Whatever a file holds, a finding quotes at most a terminal line of it,
// and nothing in it can steer the terminal.
TEST(Check, QuotesAreShortAndHarmless) {
    const struct {
        const char* what;
        std::string score;  // on the line after "Quib"
        std::string quoted;
    } cases[] = {
        {"a long score line", std::string(10'000, '7'), std::string(80, '7') + "\u2026"},
        // Escapes count for their width: 1 and 19 escapes make 77 columns.
        {"control bytes", "1" + std::string(200, '\x01') + "2",
         [] {
             std::string escaped = "1";
             for (int k = 0; k < 19; ++k) escaped += "\\x01";
             return escaped + "\u2026";
         }()},
        {"a terminal escape", "1\x1b[31m1", "1\\x1B[31m1"},
        // Wide characters take two columns; what a reader sees as one character is never cut apart.
        {"wide characters",
         [] {
             std::string wide;
             for (int k = 0; k < 100; ++k) wide += "\u4e03";
             return wide;
         }(),
         [] {
             std::string wide;
             for (int k = 0; k < 40; ++k) wide += "\u4e03";
             return wide + "\u2026";
         }()},
        {"a flag at the edge", std::string(79, '7') + "\U0001F1F3\U0001F1F1" + "77",
         std::string(79, '7') + "\U0001F1F3\U0001F1F1\u2026"},
        {"an accent at the edge", std::string(79, '7') + "e\u0301" + "77", std::string(79, '7') + "e\u0301\u2026"},
        {"an Indic conjunct at the edge", std::string(79, '7') + "\u0915\u094D\u0937" + "77",
         std::string(79, '7') + "\u0915\u094D\u0937\u2026"},
        {"right-to-left override", "1\u202e2", "1\\u202E2"},
        {"a left-to-right isolate", "\u20663", "\\u20663"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file =
            dir.Write("ranking.txt", "Ranking\nronde 1\nQuib\n" + c.score + "\n\neinde\n").string();
        EXPECT_EQ(Check({file}).out,
                  std::vector<std::string>{file + ":4: fout: score van Quib is geen geheel getal: '" + c.quoted +
                                           "' is not a valid integer value."})
            << c.what;
    }
}

// A file of control bytes makes output of a size like the file's, not
// many times it.
TEST(Check, OutputStaysNearTheFilesSize) {
    std::string text = "Ranking\nronde 1\n";
    // Score lines that are no numbers, each holding 400 control bytes between two digits.
    for (int k = 0; k < 2400; ++k) text += "Quib\n1" + std::string(400, '\x02') + "2\n";
    TempDir dir;
    const std::string file = dir.Write("ranking.txt", text + "\neinde\n").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck({file}, out, err), 1);
    EXPECT_GT(out.str().size(), 0u);
    EXPECT_LT(out.str().size(), 2 * text.size());
}

TEST(Check, TheExampleFilesAreClean) {
    for (const std::string file : {PUNTWIJZER_FIXTURES "/example.txt", PUNTWIJZER_EXAMPLES "/ranking.txt"}) {
        const CheckRun run = Check({file});
        EXPECT_EQ(run.out, std::vector<std::string>{}) << file;
        EXPECT_EQ(run.status, 0) << file;
    }
}

TEST(Check, LimitsOfTheStore) {
    TempDir dir;
    // 1001 scores for Quib: the store holds them all.
    std::string many = "Ranking\nronde 1001\n";
    for (int k = 0; k < 1001; ++k) many += "Quib\n" + std::to_string(k % 500) + "\n";
    const auto many_file = dir.Write("many.txt", many + "\neinde\n").string();
    EXPECT_EQ(Check({many_file}).out, std::vector<std::string>{});

    // Lines past line 5001 are never read.
    std::string full = "Ranking\nronde 1\nQuib\n5\n\neinde\n";
    for (int k = 6; k < 5003; ++k) full += "rest\n";
    const auto full_file = dir.Write("full.txt", full).string();
    const CheckRun run = Check({full_file});
    EXPECT_EQ(run.out, std::vector<std::string>{full_file +
                                                ":5002: waarschuwing: het programma leest hoogstens 5001 regels: deze "
                                                "en alle volgende regels worden nooit gelezen"});
    EXPECT_EQ(run.status, 0);
}

// The file's name is passed on as UTF-8, and printed as it was given.
TEST(Check, AFileNameWithLettersOutsideAscii) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(u8"ranking Ren\u00e9 \u0141.txt");
    std::ofstream(file, std::ios::binary) << "Ranking\nronde 1\nQuib\n1O\n\neinde\n";
    const std::u8string name = file.u8string();
    const std::string utf8(name.begin(), name.end());
    const CheckRun run = Check({utf8});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              std::vector<std::string>{utf8 + ":4: fout: score van Quib is geen geheel getal: '1O' is not a valid "
                                              "integer value."});
    EXPECT_EQ(run.status, 1);
}

// The file's name is printed as harmlessly as the file's lines.
TEST(Check, AFileNameIsPrintedHarmlessly) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names hold no control characters";
#else
    TempDir dir;
    const std::string name = "rank\x1b]0;x\x07ing\nname\xff\u202e.txt";
    const std::string shown = "rank\\x1B]0;x\\x07ing\\x0Aname\\xFF\\u202E.txt";
    dir.Write(name, "Ranking\nronde 1\nQuib\n1O\n\neinde\n");
    const CheckRun run = Check({(dir.path() / name).string()});
    EXPECT_EQ(run.out, std::vector<std::string>{(dir.path() / shown).string() +
                                                ":4: fout: score van Quib is geen geheel getal: '1O' is not a valid "
                                                "integer value."});
    const CheckRun missing = Check({(dir.path() / ("x" + name)).string()});
    EXPECT_EQ(missing.err, (dir.path() / ("x" + shown)).string() + ": File not found\n");
    EXPECT_EQ(missing.status, 2);
#endif
}

// A file that cannot be read whole ends the check as a missing one does:
// a message, and exit status 2.
TEST(Check, FilesItCannotRead) {
    TempDir dir;
    const std::string head = "Ranking\nronde 1\nQuib\n5\n\neinde\n";
    const auto at_bound = dir.Write("at-bound.txt", head);
    std::filesystem::resize_file(at_bound, kMaxFileBytes);
    const auto over_bound = dir.Write("over-bound.txt", head);
    std::filesystem::resize_file(over_bound, kMaxFileBytes + 1);
    struct Case {
        const char* what;
        std::string file;
        int status;
        std::string err;
    };
    std::vector<Case> cases = {
        {"a file as large as the bound", at_bound.string(), 0, ""},
        {"a file over the bound", over_bound.string(), 2, over_bound.string() + ": File too large\n"},
    };
#ifndef _WIN32
    const auto fifo = dir.Fifo("fifo.txt");
    cases.push_back({"a FIFO nobody writes to", fifo.string(), 2, fifo.string() + ": Read timed out\n"});
#endif
    for (const auto& c : cases) {
        const CheckRun run = Check({c.file});
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

// A name line that differs from a player's name only by a character that
// does not show, or by a letter of another script that looks like a Latin
// one: the window counts it for nobody, and the checker names the player
// and the character.
TEST(Check, NamesWithCharactersThatDoNotShow) {
    const std::string hidden = " in, een onzichtbaar teken", look_alike = " in, een letter die op een Latijnse lijkt";
    const struct {
        const char* what;
        std::string player;  // as the newer ranking spells it
        std::string name;    // UTF-8, in the older ranking
        std::string quoted;  // the name as the finding quotes it
        std::string culprit;
    } cases[] = {
        {"a non-breaking space", "Quib", "Quib\u00a0", "Quib\\u00A0", "U+00A0" + hidden},
        {"a zero-width space", "Quib", "Qu\u200bib", "Qu\\u200Bib", "U+200B" + hidden},
        {"a byte-order mark", "Quib", "\ufeffQuib", "\\uFEFFQuib", "U+FEFF" + hidden},
        {"an ideographic space", "Quib", "Quib\u3000", "Quib\\u3000", "U+3000" + hidden},
        {"a blank braille pattern", "Quib", "Quib\u2800", "Quib\\u2800", "U+2800" + hidden},
        {"a Khmer inherent vowel", "Quib", "Quib\u17b4", "Quib\\u17B4", "U+17B4" + hidden},
        {"a Mongolian variation selector", "Quib", "Quib\u180b", "Quib\\u180B", "U+180B" + hidden},
        {"a musical beam", "Quib", "Quib\U0001D173", "Quib\\U0001D173", "U+1D173" + hidden},
        {"a shorthand format control", "Quib", "Quib\U0001BCA0", "Quib\\U0001BCA0", "U+1BCA0" + hidden},
        {"an emoji variation selector", "Quib", "Quib\ufe0f", "Quib\\uFE0F", "U+FE0F" + hidden},
        {"a tag character", "Quib", "Quib\U000E0041", "Quib\\U000E0041", "U+E0041" + hidden},
        {"the byte 7F", "Quib", "Quib\x7f", "Quib\\x7F", "U+007F" + hidden},
        {"the byte 01 inside", "Quib", "Qu\x01ib", "Qu\\x01ib", "U+0001" + hidden},
        {"the byte 00 inside", "Quib", std::string("Qu\0ib", 5), "Qu\\x00ib", "U+0000" + hidden},
        {"a Cyrillic i", "Quib", "Qu\u0456b", "Qu\u0456b", "U+0456" + look_alike},
        {"a Cyrillic capital Q", "Quib", "\u051Auib", "\u051Auib", "U+051A" + look_alike},
        {"a Cyrillic Y with a stroke", "Yara", "\u04AEara", "\u04AEara", "U+04AE" + look_alike},
        {"a Cyrillic palochka", "Iris", "\u04CFris", "\u04CFris", "U+04CF" + look_alike},
        {"a Cyrillic izhitsa", "Vera", "\u0474era", "\u0474era", "U+0474" + look_alike},
        {"a Cherokee letter", "Pirk", "\u13E2irk", "\u13E2irk", "U+13E2" + look_alike},
        // Latin letters themselves: the one they look like is named.
        {"a Roman numeral five", "Vera", "\u2164era", "\u2164era", "U+2164 in, een letter die op U+0056 lijkt"},
        {"a small Roman numeral fifty", "Klaas", "K\u217Caas", "K\u217Caas",
         "U+217C in, een letter die op U+006C lijkt"},
        {"a dotless i", "Quib", "Qu\u0131b", "Qu\u0131b", "U+0131 in, een letter die op U+0069 lijkt"},
        {"a look-alike for a capital", "Iris", "\u0406RIS", "\u0406RIS", "U+0406" + look_alike},
        // A capital that looks like a Latin one, though its small letter does not.
        {"a Greek capital E", "Erna", "\u0395rna", "\u0395rna", "U+0395" + look_alike},
        {"a Greek capital H", "Hans", "\u0397ans", "\u0397ans", "U+0397" + look_alike},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file =
            dir.Write("ranking.txt",
                      "Ranking\nronde 2\n" + c.player + "\n40\n\n\nRanking\nronde 1\n" + c.name + "\n37\n\neinde\n")
                .string();
        const std::string& player = c.player;
        const CheckRun run = Check({file});
        EXPECT_EQ(run.out, std::vector<std::string>{file + ":9: fout: \"" + c.quoted + "\" is niet de naam " + player +
                                                    ": er staat " + c.culprit + "; het verslag en de grafiek van " +
                                                    player + " missen deze regel"})
            << c.what;
        EXPECT_EQ(run.status, 1) << c.what;
    }
    // The same in a Windows-1252 file: a non-breaking space is byte A0.
    const std::string file =
        dir.Write("ranking.txt", "Ranking\nronde 2\nRen\xe9\n40\n\n\nRanking\nronde 1\nRen\xe9\xa0\n37\n\neinde\n")
            .string();
    EXPECT_EQ(Check({file}).out,
              std::vector<std::string>{file + ":9: fout: \"Ren\u00e9\\u00A0\" is niet de naam Ren\u00e9: er "
                                              "staat U+00A0 in, een onzichtbaar teken; het verslag en de "
                                              "grafiek van Ren\u00e9 missen deze regel"});
    // A direction control gets a warning, escaped.
    const std::string turned = dir.Write("ranking.txt", "Ranking\nronde 1\nZed\u202e\n12\n\neinde\n").string();
    const CheckRun run = Check({turned});
    EXPECT_EQ(run.out,
              std::vector<std::string>{turned + ":3: waarschuwing: \"Zed\\u202E\" bevat een richtingsteken: het "
                                                "is onzichtbaar en keert de tekst eromheen om; haal het weg"});
    EXPECT_EQ(run.status, 0);
}

// Spellings that look alike: the odd one is blamed (the one that differs
// from the button, or the rarer one), and the finding names what differs:
// a letter of another script, a fullwidth letter, a dot above an i, the
// same letter composed or decomposed, a capital beyond A to Z. Where
// nothing tells which is odd, it names both and blames neither.
TEST(Check, BlamesTheOddSpellingAndNamesWhatDiffers) {
    const std::string misses = "; het verslag en de grafiek van ";
    const std::string two_players = "; Puntwijzer telt ze als twee spelers";
    const struct {
        const char* what;
        std::vector<std::string> names;  // the name in each ranking, newest first
        std::vector<std::string> findings;
    } cases[] = {
        {"a Latin C among Cyrillic letters, once against three times",
         {"\u0421\u043e\u043d\u044f", "\u0421\u043e\u043d\u044f", "C\u043e\u043d\u044f", "\u0421\u043e\u043d\u044f"},
         {":15: fout: \"C\u043e\u043d\u044f\" is niet de naam \u0421\u043e\u043d\u044f: er staat U+0043 in, een "
          "letter die op U+0421 lijkt" +
          misses + "\u0421\u043e\u043d\u044f missen deze regel"}},
        {"a fullwidth letter",
         {"Quib", "\uff31uib"},
         {":9: fout: \"\uff31uib\" is niet de naam Quib: er staat U+FF31 in, een letter die op U+0051 lijkt" + misses +
          "Quib missen deze regel"}},
        {"fullwidth capitals",
         {"Quib", "\uff31\uff35\uff29\uff22"},
         {":9: fout: \"\uff31\uff35\uff29\uff22\" is niet de naam Quib: er staat U+FF31 in, een letter die op "
          "U+0051 lijkt" +
          misses + "Quib missen deze regel"}},
        {"a dot above an i",
         {"Quib", "Qui\u0307b"},
         {":9: fout: \"Qui\u0307b\" is niet de naam Quib: er staat U+0307 in, een punt boven de i of j die niet te "
          "zien "
          "is" +
          misses + "Quib missen deze regel"}},
        {"a letter composed and decomposed, once each",
         {"Ren\u00e9", "Rene\u0301"},
         {":9: fout: \"Rene\u0301\" en Ren\u00e9 (regel 3) zien er hetzelfde uit, maar zijn anders gespeld: dezelfde "
          "letter is op twee manieren geschreven: hier U+0065 U+0301 (ontleed), in de andere U+00E9 (samengesteld)" +
          two_players}},
        {"a Hangul syllable and its jamo",
         {"Ren\u00e9", "Ren\u00e9", "\uae40", "\u1100\u1175\u11b7", "\uae40"},
         {":21: fout: \"\u1100\u1175\u11b7\" is niet de naam \uae40: dezelfde letter is op twee manieren geschreven: "
          "hier U+1100 U+1175 U+11B7 (ontleed), in de naam U+AE40 (samengesteld)" +
          misses +
          "\uae40 missen deze "
          "regel"}},
        {"a capital beyond A to Z",
         {"Ren\u00e9", "Ren\u00e9", "REN\u00c9"},
         {":15: waarschuwing: \"REN\u00c9\" is niet de naam Ren\u00e9: hier staat U+00C9 waar de naam U+00E9 heeft, en "
          "alleen bij A tot Z ziet Puntwijzer een hoofdletter en een kleine letter als dezelfde" +
          misses + "Ren\u00e9 missen deze regel"}},
        // Different names that only share letters, and an emoji.
        {"a Turkish dotted capital I", {"\u0130ris", "Iris"}, {}},
        {"a sharp s", {"Strau\u00df", "Strauss"}, {}},
        {"an emoji with its selector", {"Quib\U0001F44D\ufe0f", "Quib\U0001F44D\ufe0f"}, {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", testing::RankingsOf(c.names)).string();
        EXPECT_EQ(Check({file}).out, testing::FindingsIn(file, c.findings)) << c.what;
    }
}

// An end line or a separator with a character that shows as nothing is
// none to the window: the finding names the character, and the quote
// shows it as its escape.
TEST(Check, AnInvisibleCharacterOnTheEndLineOrASeparatorIsNamed) {
    TempDir dir;
    const std::string end = dir.Write("einde.txt", "Ranking\nronde 1\nQuib\n40\n\neinde\u00a0\n").string();
    EXPECT_EQ(Check({end}).out,
              (std::vector<std::string>{
                  end + ":6: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam "
                        "of score",
                  end + ":6: fout: \"einde\\u00A0\" is geen eindregel: er staat U+00A0 in, een onzichtbaar teken; haal "
                        "het weg"}));
    const std::string separator =
        dir.Write("ranking.txt", "Ranking\nronde 2\nQuib\n40\n\n\nRanking\u200b\nronde 1\nQuib\n37\n\neinde\n")
            .string();
    EXPECT_EQ(Check({separator}).out,
              std::vector<std::string>{separator + ":7: waarschuwing: \"Ranking\\u200B\" is geen scheidingsregel: er "
                                                   "staat U+200B in, een onzichtbaar teken; haal het weg"});
}

// Names in the letters of other languages, each spelled the same in every
// line, are no look-alikes of anyone's, not even with a Latin name beside
// them that differs by one letter.
TEST(Check, NamesInOtherAlphabetsAreNoFinding) {
    const std::vector<std::string> names = {
        "Quib",
        "Anneloes",
        "Dani\u00eblle",
        "J\u00fcrgen",
        "Fran\u00e7ois",
        "H\u00e9l\u00e8ne",
        "\u0130ris",
        "Iris",
        "\u015eule",
        "A\u011fa",
        "Asl\u0131",
        "\u0141ukasz",
        "Lukasz",
        "Zdzis\u0142aw",
        "\u03a3\u03bf\u03c6\u03af\u03b1",
        "\u039d\u03af\u03ba\u03bf\u03c2",
        "\u0414\u0430\u0440\u044c\u044f",
        "\u0418\u0432\u0430\u043d",
        "Ren\u00e9",
        "Rene",
        "\u00c5sa",
    };
    std::string newer = "Ranking\nronde 2\n", older = "Ranking\nronde 1\n";
    for (std::size_t k = 0; k < names.size(); ++k) {
        newer += names[k] + "\n" + std::to_string(40 - k) + "\n";
        older += names[k] + "\n" + std::to_string(30 - k) + "\n";
    }
    TempDir dir;
    const std::string file = dir.Write("ranking.txt", newer + "\n\n" + older + "\neinde\n").string();
    const CheckRun run = Check({file});
    EXPECT_EQ(run.out, std::vector<std::string>{});
    EXPECT_EQ(run.status, 0);
}

// Line ends and NULs after a Ctrl-Z hide nothing; text after it is a
// fault only where the window would have read it.
TEST(Check, ACtrlZIsAFaultOnlyBeforeWhatTheWindowReads) {
    const std::string after_end =
        "Ctrl-Z (teken 26) na de eindregel: Puntwijzer leest niets wat erna komt, maar ook "
        "niets van wat er staat";
    const std::string lost =
        "fout: Ctrl-Z (teken 26) op deze regel: Puntwijzer leest niets wat erna komt; haal het weg";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> findings;  // after the file's name
        int status;
    } cases[] = {
        {"Ctrl-Z, LF", "Ranking\nronde 1\nQuib\n40\n\neinde\x1a\n", {}, 0},
        {"LF, Ctrl-Z, CR LF", "Ranking\nronde 1\nQuib\n40\n\neinde\n\x1a\r\n", {}, 0},
        {"Ctrl-Z, NULs", "Ranking\nronde 1\nQuib\n40\n\neinde\x1a" + std::string(3, '\0'), {}, 0},
        {"text after the end line",
         "Ranking\nronde 1\nQuib\n40\n\neinde\n\x1a oude rommel\n",
         {":7: waarschuwing: " + after_end},
         0},
        {"text before the end line",
         "Ranking\nronde 1\nQuib\n40\n\x1a\n\neinde\n",
         {":4: fout: geen eindregel \"einde\": elke regel tot het eind van het bestand telt mee als naam of score",
          ":5: " + lost},
         1},
        {"text the listing reads past the end line",
         "Ranking\nronde 1\nQuib\n40\neinde\n\n\x1aPirk\n12\n",
         {":5: waarschuwing: de knop Ranking toont de eindregel als een speler: zet er een lege regel voor",
          ":7: " + lost},
         1},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", c.text).string();
        const CheckRun run = Check({file});
        std::vector<std::string> expected;
        for (const std::string& finding : c.findings) expected.push_back(file + finding);
        EXPECT_EQ(run.out, expected) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
    }
}

// A file of nothing but faults gives the first findings and a line that
// tells how many more there are; --all gives them all.
TEST(Check, StopsAfterTwentyFindings) {
    TempDir dir;
    std::string as;
    for (int k = 0; k < 5100; ++k) as += "a\n";
    // An 80-byte name of control bytes on every line, each quoted up to three times.
    std::string controls = "Ranking\nronde 1\n";
    while (controls.size() < 413'000) controls += std::string(80, '\x7f') + "\n";
    for (const std::string& text : {as, controls}) {
        const std::string file = dir.Write("ranking.txt", text).string();
        std::ostringstream out, err;
        EXPECT_EQ(RunCheck({file}, out, err), 1);
        EXPECT_LT(out.str().size(), 20 * 1000u);
        const CheckRun run = Check({file});
        ASSERT_EQ(run.out.size(), 21u);
        EXPECT_TRUE(run.out.back().starts_with(file + ": en nog ")) << run.out.back();
        EXPECT_TRUE(run.out.back().ends_with(" meldingen; puntwijzer-check --all toont ze allemaal"));
        const std::size_t more = std::stoul(run.out.back().substr(file.size() + 9));
        EXPECT_EQ(Check({"--all", file}).out.size(), 20 + more);
    }
}

// A stream that takes nothing, as a full disk.
class FullStream : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Output that cannot be written ends with a message and status 2.
TEST(Check, AFailedWriteIsAnError) {
    TempDir dir;
    const std::string faulty = dir.Write("ranking.txt", "Ranking\nronde 1\nQuib\n1O\n\neinde\n").string();
    for (const std::vector<std::string>& args : {std::vector<std::string>{faulty}, {"--help"}, {"--version"}}) {
        FullStream full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunCheck(args, out, err), 2) << args.front();
        EXPECT_TRUE(err.str().starts_with("puntwijzer-check: schrijven mislukt")) << err.str();
    }
#ifndef _WIN32
    // A full disk, as the system reports it.
    std::ofstream full("/dev/full");
    std::ostringstream err;
    EXPECT_EQ(RunCheck({faulty}, full, err), 2);
    EXPECT_EQ(err.str(), "puntwijzer-check: schrijven mislukt: No space left on device\n");
#endif
}

#ifndef _WIN32
// The real program, its output piped to a reader that stops early, as
// `puntwijzer-check --all ranking.txt | head -1` does: the write fails,
// and the program ends with status 2, not by the signal of a broken pipe.
TEST(Check, AReaderThatStopsEarlyEndsWithStatus2) {
    TempDir dir;
    std::string text = "Ranking\nronde 1\n";
    // Far more findings than a pipe holds.
    for (int k = 0; k < 2400; ++k) text += "Q" + std::to_string(k) + "\n1O\n";
    const std::string file = dir.Write("ranking.txt", text + "\neinde\n").string();
    for (const bool reads_a_line : {true, false}) {
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = PUNTWIJZER_CHECK_PROGRAM, all = "--all";
        char* argv[] = {program.data(), all.data(), const_cast<char*>(file.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_ends[1]);
        if (reads_a_line) {
            char c = 0;
            while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') {
            }
        }
        close(pipe_ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 2);
        }
    }
}
#endif

// Without a file named, the checker reads ranking.txt in the current
// folder: ctest runs these tests in fixtures/current_folder, which holds a
// good one.
TEST(Check, ReadsRankingTxtInTheCurrentFolderByDefault) {
    ASSERT_TRUE(std::filesystem::exists("ranking.txt")) << "run in fixtures/current_folder";
    const CheckRun default_file = Check({});
    EXPECT_EQ(default_file.status, 0);
    EXPECT_TRUE(default_file.out.empty());
    EXPECT_EQ(default_file.err, "");

    // A file whose name starts with a dash, after "--".
    const CheckRun dashed = Check({"--", "-x.txt"});
    EXPECT_EQ(dashed.status, 0);
    EXPECT_EQ(dashed.err, "");
    EXPECT_EQ(Check({"-x.txt"}).status, 2) << "an unknown option";
}

TEST(Check, OptionsAndWrongArguments) {
    EXPECT_EQ(Check({"--help"}).status, 0);
    EXPECT_EQ(Check({"--help"}).out.front(), "Gebruik: puntwijzer-check [--all] [BESTAND]");
    EXPECT_EQ(Check({"--version"}).out, std::vector<std::string>{"puntwijzer-check 1.0"});
    EXPECT_EQ(Check({"--frobnicate"}).status, 2);
    EXPECT_EQ(Check({"a.txt", "b.txt"}).status, 2);
    TempDir dir;
    EXPECT_EQ(Check({dir.path().string()}).err, dir.path().string() + ": File access denied\n");
    const CheckRun missing = Check({(dir.path() / "ranking.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, (dir.path() / "ranking.txt").string() + ": File not found\n");
}

}  // namespace
}  // namespace puntwijzer
