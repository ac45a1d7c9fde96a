// puntwijzer-check on names that look alike: honest names are no finding,
// every odd spelling of a group is named, capitals are called capitals,
// and the time grows with the file, not with its square.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check_run.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace puntwijzer {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::FindingsIn;
using testing::RankingsOf;
using testing::TempDir;

// Two names that differ only in A to Z and 0 to 9 were typed as two names:
// "rn" for "m" and "1" for "l" are no slips of the hand. A letter of
// another script among them still is.
TEST(LookAlikes, NamesTypedApartAreTwoPlayers) {
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> findings;  // behind the file's name
    } cases[] = {
        {"rn and m", {"Erna", "Ema", "Erna", "Ema"}, {}},
        {"rn and m, the other way", {"Arnie", "Amie", "Lorna", "Loma", "Fern", "Fem"}, {}},
        {"a digit and a letter", {"Jan1", "Janl", "Jan1"}, {}},
        {"the same around letters beyond ASCII", {"J\u00fcrgen Erna", "J\u00fcrgen Ema"}, {}},
        {"a Cyrillic capital E beside both",
         {"Erna", "Ema", "Erna", "Ema", "\u0415rna"},
         {":27: fout: \"\u0415rna\" is niet de naam Erna: er staat U+0415 in, een letter die op een Latijnse lijkt; "
          "het verslag en de grafiek van Erna missen deze regel"}},
        {"a Cyrillic capital E in the other",
         {"Erna", "Ema", "Erna", "Ema", "\u0415ma"},
         {":27: fout: \"\u0415ma\" is niet de naam Ema: er staat U+0415 in, een letter die op een Latijnse lijkt; "
          "het verslag en de grafiek van Ema missen deze regel"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", RankingsOf(c.names)).string();
        const std::vector<std::string> expected = FindingsIn(file, c.findings);
        const CheckRun run = Check({"--all", file});
        EXPECT_EQ(run.out, expected) << c.what;
        EXPECT_EQ(run.status, expected.empty() ? 0 : 1) << c.what;
    }
}

// Three spellings that look alike are three players: each is named, and
// the finding counts them as the window does.
TEST(LookAlikes, EverySpellingOfAGroupIsNamed) {
    const std::string anna = "Anna", cyrillic = "\u0410nna", greek = "\u0391nna";
    TempDir dir;
    const std::string file = dir.Write("ranking.txt", RankingsOf({anna, cyrillic, cyrillic, greek, greek})).string();
    const CheckRun run = Check({"--all", file});
    EXPECT_EQ(run.out,
              (std::vector<std::string>{
                  file + ":3: fout: \"Anna\" is niet de naam " + cyrillic +
                      ": er staat U+0041 in, een letter die op U+0410 lijkt; het verslag en de grafiek van " +
                      cyrillic + " missen deze regel",
                  file + ":21: fout: \"" + greek + "\" en " + cyrillic +
                      " (regel 9) zien er hetzelfde uit, maar zijn anders gespeld: er staat U+0391 in, een letter die "
                      "op U+0410 lijkt; Puntwijzer telt de drie spellingen die zo op elkaar lijken als drie spelers",
              }));
    EXPECT_EQ(run.status, 1);
}

// Spellings that differ only in capitals beyond A to Z do not look alike:
// the finding says what differs, as a warning, with the right count.
TEST(LookAlikes, CapitalsAreCalledCapitals) {
    const std::string capitals =
        ", en alleen bij A tot Z ziet Puntwijzer een hoofdletter en een kleine letter als dezelfde; Puntwijzer telt ";
    const struct {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> findings;
    } cases[] = {
        {"Cyrillic, three spellings once each",
         {"\u0418\u0432\u0430\u043d", "\u0418\u0412\u0410\u041d", "\u0438\u0432\u0430\u043d"},
         {":9: waarschuwing: \"\u0418\u0412\u0410\u041d\" en \u0418\u0432\u0430\u043d (regel 3) zijn anders gespeld: "
          "hier staat U+0412 waar de andere U+0432 heeft" +
              capitals + "de drie spellingen die zo op elkaar lijken als drie spelers",
          ":15: waarschuwing: \"\u0438\u0432\u0430\u043d\" en \u0418\u0432\u0430\u043d (regel 3) zijn anders gespeld: "
          "hier staat U+0438 waar de andere U+0418 heeft" +
              capitals + "de drie spellingen die zo op elkaar lijken als drie spelers"}},
        {"Greek, with an accent and a final sigma",
         {"\u039d\u03af\u03ba\u03bf\u03c2", "\u039d\u038a\u039a\u039f\u03a3"},
         {":9: waarschuwing: \"\u039d\u038a\u039a\u039f\u03a3\" en \u039d\u03af\u03ba\u03bf\u03c2 (regel 3) zijn "
          "anders "
          "gespeld: hier staat U+038A waar de andere U+03AF heeft" +
          capitals + "ze als twee spelers"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", RankingsOf(c.names)).string();
        const std::vector<std::string> expected = FindingsIn(file, c.findings);
        const CheckRun run = Check({"--all", file});
        EXPECT_EQ(run.out, expected) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
    }
}

// Groups the generator of names (look_alike_generator) found a fault in,
// kept as they were: a spelling named in no finding, or named for a letter
// of A to Z where its difference is in another script's letter.
TEST(LookAlikes, CasesTheGeneratorFound) {
    const struct {
        const char* what;
        std::vector<std::string> names;  // the name in each ranking, newest first
        std::vector<std::string> findings;
    } cases[] = {
        {"the best of the plain spellings beside a better one of another script",
         {"Agness", "Ag\U000E00E9ness", "Agn\U0001D556ss", "\u15C5gne\U0001D4C8s", "\u15C5gne\U0001D4C8s"},
         {":3: fout: \"Agness\" is niet de naam \u15C5gne\U0001D4C8s: er staat U+0041 in, een letter die op U+15C5 "
          "lijkt; het verslag en de grafiek van \u15C5gne\U0001D4C8s missen deze regel",
          ":9: fout: \"Ag\\U000E00E9ness\" is niet de naam \u15C5gne\U0001D4C8s: er staat U+E00E9 in, een onzichtbaar "
          "teken; het verslag en de grafiek van \u15C5gne\U0001D4C8s missen deze regel",
          ":15: fout: \"Agn\U0001D556ss\" is niet de naam \u15C5gne\U0001D4C8s: er staat U+1D556 in, een letter die op "
          "een Latijnse lijkt; het verslag en de grafiek van \u15C5gne\U0001D4C8s missen deze regel"}},
        {"a plain spelling beside one with a letter of another script",
         {"Is\U000118C1ac", "Is\U000118C1ac", "lssac"},
         {":15: fout: \"lssac\" is niet de naam Is\U000118C1ac: er staat U+0073 in, een letter die op U+118C1 lijkt; "
          "het verslag en de grafiek van Is\U000118C1ac missen deze regel"}},
        {"the best of a letter-for-letter look tied with another",
         {"Major", "\U0001D4DCajor", "\U0001D4DCajor", "M\U0001D5BA\U0001D5C3or", "M\U0001D5BA\U0001D5C3or",
          "M\u0251\U0001D58For", "M\u0251\U0001D58For", "Ma\U000E02A9jor"},
         {":3: fout: \"Major\" is niet de naam M\U0001D5BA\U0001D5C3or: er staat U+0061 in, een letter die op U+1D5BA "
          "lijkt; het verslag en de grafiek van M\U0001D5BA\U0001D5C3or missen deze regel",
          ":21: fout: \"M\U0001D5BA\U0001D5C3or\" is niet de naam \U0001D4DCajor: er staat U+1D5BA in, een letter "
          "die op een Latijnse lijkt; het verslag en de grafiek van \U0001D4DCajor missen deze regel",
          ":27: fout: \"M\U0001D5BA\U0001D5C3or\" is niet de naam \U0001D4DCajor: er staat U+1D5BA in, een letter "
          "die op een Latijnse lijkt; het verslag en de grafiek van \U0001D4DCajor missen deze regel",
          ":33: fout: \"M\u0251\U0001D58For\" en M\U0001D5BA\U0001D5C3or (regel 21) zien er hetzelfde uit, maar zijn "
          "anders gespeld: er staat U+0251 in, een letter die op U+1D5BA lijkt; Puntwijzer telt de vijf spellingen die "
          "zo op elkaar lijken als vijf spelers",
          ":45: fout: \"Ma\\U000E02A9jor\" is niet de naam M\U0001D5BA\U0001D5C3or: er staat U+E02A9 in, een "
          "onzichtbaar teken; het verslag en de grafiek van M\U0001D5BA\U0001D5C3or missen deze regel"}},
        {"the same look-alikes in another order",
         {"Peeter", "Pe\U0001D486te\U0001D633", "P\U0001D626et\U0001D556r", "P\U0001D626et\U0001D556r",
          "P\U0001D556\U0001D626ter"},
         {":3: fout: \"Peeter\" is niet de naam P\U0001D626et\U0001D556r: er staat U+0065 in, een letter die op "
          "U+1D626 lijkt; het verslag en de grafiek van P\U0001D626et\U0001D556r missen deze regel",
          ":9: fout: \"Pe\U0001D486te\U0001D633\" is niet de naam P\U0001D626et\U0001D556r: er staat U+1D486 in, een "
          "letter die op een Latijnse lijkt; het verslag en de grafiek van P\U0001D626et\U0001D556r missen deze regel",
          ":27: fout: \"P\U0001D556\U0001D626ter\" is niet de naam P\U0001D626et\U0001D556r: er staat U+1D556 in, een "
          "letter die op U+1D626 lijkt; het verslag en de grafiek van P\U0001D626et\U0001D556r missen deze regel"}},
        {"m for a letter of another script and n",
         {"A\uAB47netta", "A\uAB47netta", "Ametta"},
         {":15: fout: \"Ametta\" is niet de naam A\uAB47netta: er staat U+006D in, een letter die lijkt op wat de "
          "naam daar heeft; het verslag en de grafiek van A\uAB47netta missen deze regel"}},
        {"a Greek lunate sigma for c beside a digit 0 for o",
         {"D0ck", "D0ck", "Do\u03F2k"},
         {":15: fout: \"Do\u03F2k\" is niet de naam D0ck: er staat U+03F2 in, een letter die op een Latijnse lijkt; "
          "het verslag en de grafiek van D0ck missen deze regel"}},
        {"a Roman numeral one for l",
         {"A\u2160l\U0001D58Ee", "A\u2160l\U0001D58Ee", "Allie"},
         {":15: fout: \"Allie\" is niet de naam A\u2160l\U0001D58Ee: er staat U+006C in, een letter die op U+2160 "
          "lijkt; het verslag en de grafiek van A\u2160l\U0001D58Ee missen deze regel"}},
        {"look-alikes at both ends",
         {"Lovell", "\U0001D22Aovel\u06F1"},
         {":9: fout: \"\U0001D22Aovel\u06F1\" is niet de naam Lovell: er staat U+1D22A in, een letter die op een "
          "Latijnse lijkt; het verslag en de grafiek van Lovell missen deze regel"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.Write("ranking.txt", RankingsOf(c.names)).string();
        const std::vector<std::string> expected = FindingsIn(file, c.findings);
        EXPECT_EQ(Check({"--all", file}).out, expected) << c.what;
    }
}

// Real given names from many languages (tests/fixtures/check/given_names),
// as a group of players of a few thousand, one ranking file after another
// with as many as a file holds: no finding.
TEST(LookAlikes, RealGivenNamesAreNoFinding) {
    std::ifstream list(PUNTWIJZER_FIXTURES "/check/given_names/given_names.txt", std::ios::binary);
    std::vector<std::string> names;
    for (std::string name; std::getline(list, name);) names.push_back(name);
    ASSERT_GT(names.size(), 10000u);
    constexpr std::size_t kPerFile = 2400;
    TempDir dir;
    for (std::size_t first = 0; first < names.size(); first += kPerFile) {
        std::string text = "Ranking\nronde 1\n";
        for (std::size_t k = first; k < std::min(names.size(), first + kPerFile); ++k) {
            text += names[k] + "\n" + std::to_string(k % 900) + "\n";
        }
        const std::string file = dir.Write("ranking.txt", text + "\neinde\n").string();
        const CheckRun run = Check({"--all", file});
        EXPECT_EQ(run.out, std::vector<std::string>{}) << "the names from " << names[first];
        EXPECT_EQ(run.status, 0);
    }
}

// Many spellings of one long name, each with its own letters in
// mathematical bold: eight times the name, or eight times the spellings,
// take about eight times as long (the best of three runs), not 64 times.
// The bound lies halfway between the two on a log scale (8 x 64 = 22.6 x
// 22.6): a busy machine stretches the short run most (14.5 was seen under
// Wine beside two builds), and growth with the square stays well above it.
TEST(LookAlikes, TimeGrowsWithTheFileNotWithItsSquare) {
    const auto spellings = [](std::size_t count, std::size_t length) {
        // Ideographs, each another, as a long name in Chinese has.
        std::string base;
        for (std::size_t k = 0; k < length; ++k) AppendUtf8(base, static_cast<char32_t>(0x4E00 + k));
        std::vector<std::string> names;
        for (std::size_t n = 1; n <= count; ++n) {
            std::string name = base;
            for (int letter = 0; letter < 12; ++letter) {
                // A to L, each in bold where the bit of its place is set.
                AppendUtf8(name, ((n >> letter) & 1) != 0 ? 0x1D400 + static_cast<char32_t>(letter)
                                                          : static_cast<char32_t>('A' + letter));
            }
            names.push_back(name);
        }
        std::string text = "Ranking\nronde 1\n";
        for (std::size_t k = 0; k < names.size(); ++k) text += names[k] + "\n" + std::to_string(k % 900) + "\n";
        return text + "\neinde\n";
    };
    TempDir dir;
    const auto seconds = [&](const std::string& text) {
        const std::string file = dir.Write("ranking.txt", text).string();
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const CheckRun checked = Check({file});
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            EXPECT_EQ(checked.status, 1);
        }
        return best;
    };
    const double base = seconds(spellings(100, 500));
    const double longer = seconds(spellings(100, 4000));
    const double more = seconds(spellings(800, 500));
    constexpr double kBound = 22.6;
    EXPECT_LT(longer / base, kBound) << base << " s, and with eight times as long a name " << longer << " s";
    EXPECT_LT(more / base, kBound) << base << " s, and with eight times as many spellings " << more << " s";
}

}  // namespace
}  // namespace puntwijzer
