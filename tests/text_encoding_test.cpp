// The ranking file's character set: which one a file is read in, its bytes
// as UTF-8, typed UTF-8 text back as the file's bytes, and a long line cut
// for showing.
#include "text/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "text/shown_text.h"

namespace puntwijzer {
namespace {

using namespace std::string_literals;

// Checks the ranking file's character set through tables of byte strings and their expected
// results. The detection rows run as one parameterised test each: the lines go to DetectEncoding,
// and the encoding it picks then decodes the first line, so a wrong pick shows in both checks. The
// later tests take the opposite way, from typed UTF-8 to file bytes, and then the way to the
// screen, where ShownText decodes a line, replaces some characters by signs and cuts it. Those
// tests loop over local tables, so a row's name is added to its failure message. Expected texts
// are UTF-8 whatever the file's encoding is.
struct EncodingCase {
    const char* what;
    std::vector<std::string> lines;
    TextEncoding encoding;
    std::string first_line_as_utf8;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodingCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.what; }

class Detect : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Detect, PicksTheEncodingAndDecodes) {
    const EncodingCase& c = GetParam();
    // The views point into the strings of the test parameter, which outlives this test body.
    const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
    const TextEncoding encoding = DetectEncoding(lines);
    EXPECT_EQ(encoding, c.encoding);
    // front() needs at least one line, which is why the row for an empty file holds one empty
    // string.
    EXPECT_EQ(DecodeToUtf8(lines.front(), encoding), c.first_line_as_utf8);
}

// Puts 4000 lines of valid UTF-8 before `last`, so a detector that looked only at the start of the
// file would miss an invalid byte at its end. With "Pirk \xff" last, the first line must be read
// as Windows-1252 too: each pair C3 A9 then becomes two characters, C3 83 and C2 A9 in UTF-8.
std::vector<std::string> LongFileWithLastLine(std::string last) {
    std::vector<std::string> lines(4000, "Quib \xc3\xa9\xc3\xa9n");
    lines.push_back(std::move(last));
    return lines;
}

// The rows for malformed UTF-8 have sequences of the right general shape that the standard still
// forbids, so counting continuation bytes is not enough. ED A0 80 would be a surrogate; read as
// Windows-1252 its last byte is the euro sign, E2 82 AC. The five undefined bytes keep their own
// value as code points: 81 becomes U+0081, written C2 81. The NUL row needs the s suffix, since a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detect,
    ::testing::Values(
        EncodingCase{"pure ASCII", {"Ranking", "ronde 1", "\t\x01\x7f"}, TextEncoding::Utf8, "Ranking"},
        EncodingCase{"valid UTF-8",
                     {"Ren\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "x"},
                     TextEncoding::Utf8,
                     "Ren\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
        EncodingCase{"NUL bytes are UTF-8", {"a\0b"s}, TextEncoding::Utf8, "a\0b"s},
        EncodingCase{"Windows-1252 with e acute and euro sign",
                     {"Ren\xe9 \x80"},
                     TextEncoding::Windows1252,
                     "Ren\xc3\xa9 \xe2\x82\xac"},
        EncodingCase{"the five bytes Windows-1252 leaves undefined",
                     {"\x81\x8d\x8f\x90\x9d"},
                     TextEncoding::Windows1252,
                     "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        EncodingCase{"invalid UTF-8 late in a long file", LongFileWithLastLine("Pirk \xff"), TextEncoding::Windows1252,
                     "Quib \xc3\x83\xc2\xa9\xc3\x83\xc2\xa9n"},
        EncodingCase{"overlong form", {"\xc0\xaf"}, TextEncoding::Windows1252, "\xc3\x80\xc2\xaf"},
        EncodingCase{"encoded surrogate", {"\xed\xa0\x80"}, TextEncoding::Windows1252, "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        EncodingCase{"above U+10FFFF",
                     {"\xf4\x90\x80\x80"},
                     TextEncoding::Windows1252,
                     "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        EncodingCase{"sequence cut at the line end", {"ab\xc3"}, TextEncoding::Windows1252, "ab\xc3\x83"},
        EncodingCase{"no lines", {""}, TextEncoding::Utf8, ""}),
    testing::CaseName());

TEST(Windows1252, EveryByteRoundTrips) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = DecodeToUtf8(all, TextEncoding::Windows1252);
    EXPECT_TRUE(IsValidUtf8(text));
    // This holds only if no two bytes decode to the same character, so the five undefined bytes
    // need a character of their own as well.
    EXPECT_EQ(EncodeFromUtf8(text, TextEncoding::Windows1252), all);
}

TEST(EncodeFromUtf8, TypedNames) {
    const struct {
        const char* what;
        std::string typed;
        TextEncoding encoding;
        // Empty when the typed text has no form in the encoding. An empty optional equals only
        // another empty one, so a question mark or an empty string in its place would fail the
        // row.
        std::optional<std::string> bytes;
    } cases[] = {
        {"ASCII", "Quib", TextEncoding::Windows1252, "Quib"},
        {"e acute in Windows-1252", "Ren\xc3\xa9", TextEncoding::Windows1252, "Ren\xe9"},
        {"euro sign in Windows-1252", "\xe2\x82\xac", TextEncoding::Windows1252, "\x80"},
        {"L with stroke has no byte in Windows-1252", "\xc5\x81odz", TextEncoding::Windows1252, std::nullopt},
        {"a die has no byte in Windows-1252", "\xf0\x9f\x8e\xb2", TextEncoding::Windows1252, std::nullopt},
        {"L with stroke in UTF-8", "\xc5\x81odz", TextEncoding::Utf8, "\xc5\x81odz"},
        {"invalid UTF-8 stands for no text", "a\xff", TextEncoding::Utf8, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeFromUtf8(c.typed, c.encoding), c.bytes) << c.what;
}

// A line of the file and how it is shown.
struct ShownCase {
    const char* what;
    std::string bytes;
    // The encoding is given here, not detected, so these rows do not depend on DetectEncoding.
    TextEncoding encoding;
    std::string shown;
};

// A long line is cut after 500 characters, and never inside what a reader
// sees as one character.
TEST(ShownText, CutsAfterTheLimitKeepingACharacterWhole) {
    // Leaves room for one more code point before the cut at 500, so what a row appends starts on
    // the 500th and whatever joins it lies beyond the limit.
    const std::string a499(499, 'a');
    const std::string ellipsis(kEllipsis);
    // Each accent takes two bytes, so the rows below cut `marks` at twice the number of accents;
    // an odd length would split one.
    const std::string acute = "\xcc\x81", circumflex = "\xcc\x82";
    // Five code points in 18 bytes: three people with a U+200D between each two. Cutting after the
    // 500th code point would leave the first person alone.
    const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
    const std::string thumb_with_tone = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd";
    std::string marks;
    for (int k = 0; k < 100; ++k) marks += acute;
    // The limit counts code points, not characters as a reader sees them: 498 letters and a flag
    // of two indicators make 500, so a third indicator is cut. In the row with 42 accents, 490
    // letters and the Z leave room for 9 accents and 33 lie beyond the cut, so the Z goes too and
    // the text ends after the 490 letters.
    const ShownCase cases[] = {
        {"500 characters stay whole", std::string(500, 'a'), TextEncoding::Utf8, std::string(500, 'a')},
        {"the 501st is cut", std::string(501, 'a'), TextEncoding::Utf8, std::string(500, 'a') + ellipsis},
        {"an accent on the 500th", a499 + "e" + acute + "zz", TextEncoding::Utf8, a499 + "e" + acute + ellipsis},
        {"two accents on the 500th", a499 + "e" + acute + circumflex + "z", TextEncoding::Utf8,
         a499 + "e" + acute + circumflex + ellipsis},
        {"an emoji family joined by U+200D", a499 + family + "z", TextEncoding::Utf8, a499 + family + ellipsis},
        {"an emoji with a skin tone", a499 + thumb_with_tone + "z", TextEncoding::Utf8,
         a499 + thumb_with_tone + ellipsis},
        {"a letter after the 500th is not joined", a499 + "e" + "\xc3\xa9", TextEncoding::Utf8, a499 + "e" + ellipsis},
        // A character longer than the cut may take is left out whole.
        {"an e with 100 accents", a499 + "e" + marks, TextEncoding::Utf8, a499 + ellipsis},
        {"an e with 32 accents stays whole", a499 + "e" + marks.substr(0, 2 * kMostJoinedCodePoints) + "z",
         TextEncoding::Utf8, a499 + "e" + marks.substr(0, 2 * kMostJoinedCodePoints) + ellipsis},
        {"an e with 33 accents", a499 + "e" + marks.substr(0, 2 * (kMostJoinedCodePoints + 1)) + "z",
         TextEncoding::Utf8, a499 + ellipsis},
        {"a Z with 42 accents across the cut", std::string(490, 'a') + "Z" + marks.substr(0, 84) + "z",
         TextEncoding::Utf8, std::string(490, 'a') + ellipsis},
        {"40 leading jamo and a vowel",
         std::string(495, 'a') +
             [] {
                 std::string jamo;
                 // Built in a loop because std::string's repeat constructor takes a single char,
                 // and this jamo is three bytes in UTF-8.
                 for (int k = 0; k < 40; ++k) jamo += "\u1100";
                 return jamo + "\u1161z";
             }(),
         TextEncoding::Utf8, std::string(495, 'a') + ellipsis},
        // Characters of other scripts that Unicode keeps whole.
        {"a flag of two regional indicators", a499 + "\U0001F1F3\U0001F1F1z", TextEncoding::Utf8,
         a499 + "\U0001F1F3\U0001F1F1" + ellipsis},
        {"a third regional indicator starts the next flag", a499.substr(1) + "\U0001F1F3\U0001F1F1\U0001F1E7",
         TextEncoding::Utf8, a499.substr(1) + "\U0001F1F3\U0001F1F1" + ellipsis},
        {"a Hangul syllable written as its jamo", a499 + "\u1100\u1161\u11A8z", TextEncoding::Utf8,
         a499 + "\u1100\u1161\u11A8" + ellipsis},
        {"a Devanagari vowel sign", a499 + "\u0915\u093Fz", TextEncoding::Utf8, a499 + "\u0915\u093F" + ellipsis},
        // Two consonants joined by a virama are one conjunct: k, virama, ss.
        {"an Indic conjunct", a499 + "\u0915\u094D\u0937z", TextEncoding::Utf8, a499 + "\u0915\u094D\u0937" + ellipsis},
        {"an Arabic point", a499 + "\u0628\u064Ez", TextEncoding::Utf8, a499 + "\u0628\u064E" + ellipsis},
        {"a Hebrew point", a499 + "\u05E9\u05C1z", TextEncoding::Utf8, a499 + "\u05E9\u05C1" + ellipsis},
        {"a Thai vowel", a499 + "\u0E01\u0E33z", TextEncoding::Utf8, a499 + "\u0E01\u0E33" + ellipsis},
        {"a Cyrillic titlo U+0483", a499 + "\u0430\u0483z", TextEncoding::Utf8, a499 + "\u0430\u0483" + ellipsis},
        {"a prepended Arabic number sign", a499 + "\u06001z", TextEncoding::Utf8, a499 + "\u06001" + ellipsis},
        {"Windows-1252 letters", std::string(600, '\xe9'), TextEncoding::Windows1252,
         [] {
             std::string e;
             // The input is 600 bytes and the result 500 letters of two bytes each, so the limit
             // is applied to decoded characters, not to bytes of either form.
             for (int k = 0; k < 500; ++k) e += "\xc3\xa9";
             return e;
         }() +
             ellipsis},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes, c.encoding), c.shown) << c.what;
}

// No character of a line starts a new line, a paragraph or a frame where
// it is shown: each that a text control, a painter or a text document
// takes for structure shows as its sign, in either encoding, whole or cut,
// in letters every font has.
TEST(ShownText, ACharacterTakenForStructureShowsAsItsSign) {
    const ShownCase cases[] = {
        {"a paragraph separator", "x\u2029-1", TextEncoding::Utf8, "x\u00B6-1"},
        {"a line separator", "x\u2028-1", TextEncoding::Utf8, "x\\u2028-1"},
        {"a next-line character", "x\u0085-1", TextEncoding::Utf8, "x\\x85-1"},
        {"a lone carriage return", "x\r-1", TextEncoding::Utf8, "x\\x0D-1"},
        {"a vertical tab and a form feed", "\vx\f", TextEncoding::Utf8, "\\x0Bx\\x0C"},
        {"Qt's frame markers", "M\uFDD0N\uFDD1", TextEncoding::Utf8, "M\\uFDD0N\\uFDD1"},
        {"an object's place", "M\uFFFCN", TextEncoding::Utf8, "M\\uFFFCN"},
        {"the border of a painter's text variants", "M\u009CN", TextEncoding::Utf8, "M\\x9CN"},
        {"other noncharacters", "\uFDEF\uFFFE\U0010FFFF", TextEncoding::Utf8, "\\uFDEF\\uFFFE\\U0010FFFF"},
        {"in Windows-1252, whose 85 is an ellipsis and 9C a ligature", "x\r\x85\x9c", TextEncoding::Windows1252,
         "x\\x0D\u2026\u0153"},
        {"at the cut", std::string(499, 'a') + "\u2029\u2029", TextEncoding::Utf8,
         std::string(499, 'a') + "\u00B6" + std::string(kEllipsis)},
        {"other controls and a tab stay", "x\ty\x01", TextEncoding::Utf8, "x\ty\x01"},
        {"characters beside the noncharacters stay", "\uFDCF\uFDF0\uFFFD\uFFFB", TextEncoding::Utf8,
         "\uFDCF\uFDF0\uFFFD\uFFFB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes, c.encoding), c.shown) << c.what;
}

}  // namespace
}  // namespace puntwijzer
