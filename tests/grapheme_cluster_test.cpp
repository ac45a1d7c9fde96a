// Where a character as a reader sees it ends, against Unicode's own test
// of its rules: every line of GraphemeBreakTest.txt of the version the
// program's tables are made from (kept in fixtures/unicode, with its
// licence).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/grapheme_clusters.h"
#include "text/text_encoding.h"

namespace puntwijzer {
namespace {

// The clusters' ends, from the start of `text` on.
std::vector<std::size_t> ClusterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) ends.push_back(i = GraphemeClusterEnd(text, i));
    return ends;
}

// Each line: "÷ 0020 × 0308 ÷ # comment", a code point between a break (÷)
// and no break (×) each. Surrogates, which UTF-8 cannot hold, are left out.
TEST(GraphemeClusters, UnicodesOwnTest) {
    const std::string path = std::string(PUNTWIJZER_FIXTURES) + "/unicode/GraphemeBreakTest.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot read " << path;
    std::string line;
    std::size_t tested = 0;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word, text;
        std::vector<std::size_t> expected;
        bool surrogate = false;
        while (words >> word) {
            if (word == "\xc3\xb7") {  // ÷
                if (!text.empty()) expected.push_back(text.size());
            } else if (word != "\xc3\x97") {  // ×
                const auto c = static_cast<char32_t>(std::strtoul(word.c_str(), nullptr, 16));
                surrogate = surrogate || (c >= 0xD800 && c <= 0xDFFF);
                AppendUtf8(text, c);
            }
        }
        if (text.empty() || surrogate) continue;
        EXPECT_EQ(ClusterEnds(text), expected) << line;
        ++tested;
    }
    EXPECT_GT(tested, 1000u);
}

// A byte that is no UTF-8 is a cluster of its own, and ends a cluster
// before it.
TEST(GraphemeClusters, StrayBytesStandAlone) {
    EXPECT_EQ(ClusterEnds("e\xcc\x81\xff\xcc\x81x"), (std::vector<std::size_t>{3, 4, 6, 7}));
}

}  // namespace
}  // namespace puntwijzer
