/*
 * Checks how the text that an examining child prints is turned into a record. ParseExamineOutput
 * takes a vendor line, a name line and then parameter lines with rising indices, and gives a
 * reason when it refuses. The texts it yields are raw bytes, which DecodePluginText turns into a
 * wxString in a separate step. The tables cover the limits on either side, such as 255 and 256
 * bytes or index 4095 and 4096.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/PluginExamination.h"

namespace {

struct SOutputCase {
    const char* name;
    std::string output;
    bool ok;
    const char* reason;  // when not ok
};

std::string Text(size_t bytes) { return std::string(bytes, 'a'); }
// Each escape is two bytes in the output but one byte once read. 255 of them take 510 bytes and
// still pass, so the limit counts the text after unescaping.
std::string Escapes(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "\\t";
    return text;
}

// Has to stand above the table, which is built from it: objects in one file are initialised from
// top to bottom.
const std::string kHead = "vendor\tV\nname\tN\n";

// The reason names the first rule that is broken. Two vendor lines give "no name line", for
// example, because the second line has to be the name.
const SOutputCase kOutputCases[] = {
    {"vendor and name only", kHead, true, ""},
    {"parameters with a gap", kHead + "param\t0\tA\nparam\t2\tB\n", true, ""},
    {"empty texts", "vendor\t\nname\t\nparam\t0\t\n", true, ""},
    {"255 bytes", "vendor\t" + Text(255) + "\nname\tN\n", true, ""},
    {"255 escaped bytes", "vendor\t" + Escapes(255) + "\nname\tN\n", true, ""},
    {"the last index", kHead + "param\t4095\tLast\n", true, ""},
    {"nothing", "", false, "no vendor and name lines"},
    {"no name line", "vendor\tV\n", false, "no vendor and name lines"},
    {"name before vendor", "name\tN\nvendor\tV\n", false, "no vendor line"},
    {"two vendor lines", "vendor\tV\nvendor\tV\n", false, "no name line"},
    {"a name line among the parameters", kHead + "name\tN\n", false, "an unknown line"},
    {"an unfinished line", kHead + "param\t0\tA", false, "an unfinished line"},
    {"a line without a tab", kHead + "hello\n", false, "a line without a tab"},
    {"an unknown kind", kHead + "label\t0\tdB\n", false, "an unknown line"},
    {"an index twice", kHead + "param\t1\tA\nparam\t1\tB\n", false, "a bad parameter index"},
    {"falling indices", kHead + "param\t2\tA\nparam\t1\tB\n", false, "a bad parameter index"},
    {"an index past the limit", kHead + "param\t4096\tA\n", false, "a bad parameter index"},
    {"a negative index", kHead + "param\t-1\tA\n", false, "a bad parameter index"},
    {"no index", kHead + "param\t\tA\n", false, "a bad parameter index"},
    {"no name field", kHead + "param\t0\n", false, "a bad parameter index"},
    {"256 bytes", "vendor\t" + Text(256) + "\nname\tN\n", false, "a bad vendor text"},
    {"256 escaped bytes", kHead + "param\t0\t" + Escapes(256) + "\n", false,
     "a bad parameter name"},
    {"an unknown escape", "vendor\t\\q\nname\tN\n", false, "a bad vendor text"},
    {"a lone backslash at the end", "vendor\tV\nname\tN\\\n", false, "a bad name text"},
};

TEST(ExamineOutput, ParseAsATable) {
    for (const auto& c : kOutputCases) {
        SCOPED_TRACE(c.name);
        // New for every case, so a reason left by the case before cannot satisfy this one.
        SExaminedPlugin result;
        EXPECT_EQ(ParseExamineOutput(c.output, result), c.ok);
        if (!c.ok) {
            EXPECT_EQ(result.reason, c.reason);
        }
    }
}

TEST(ExamineOutput, EscapesAndIndicesAreRead) {
    SExaminedPlugin result;
    ASSERT_TRUE(ParseExamineOutput(
        "vendor\ta\\tb\\\\c\\nd\nname\tSynth\nparam\t0\tCut\\\\off\nparam\t7\t\n", result));
    // The doubled backslashes are C++ spelling. The parser receives a backslash and a letter, and
    // has to give back one tab, one backslash and one line feed.
    EXPECT_EQ(result.vendor, "a\tb\\c\nd");
    EXPECT_EQ(result.name, "Synth");
    ASSERT_EQ(result.params.size(), 2u);
    EXPECT_EQ(result.params[0].index, 0);
    EXPECT_EQ(result.params[0].name, "Cut\\off");
    // The gap from 0 to 7 is kept and so is the empty name. Leaving out unnamed parameters is not
    // the parser's job.
    EXPECT_EQ(result.params[1].index, 7);
    EXPECT_EQ(result.params[1].name, "");
}

// A C-locale conversion would make every one of the non-ASCII names "".
TEST(ExamineOutput, TextsDecodeAsUTF8OrElseLatin1) {
    struct SDecodeCase {
        const char* name;
        std::string bytes;
        const char* expectedUTF8;
    };
    const SDecodeCase cases[] = {
        {"ASCII", "Cutoff", "Cutoff"},
        {"UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"Latin-1",
         "Gr\xFC\xDF"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"a cut UTF-8 sequence reads as Latin-1", "Caf\xC3", "Caf\xC3\x83"},
        // wxString::FromUTF8 takes these as UTF-8: other characters, or (past U+10FFFF) one
        // that converts to no UTF-8 at all.
        {"an overlong form reads as Latin-1", "a\xE0\x9D\x9D", "a\xC3\xA0\xC2\x9D\xC2\x9D"},
        {"an overlong euro sign reads as Latin-1", "\xF0\x82\x82\xAC",
         "\xC3\xB0\xC2\x82\xC2\x82\xC2\xAC"},
        {"a surrogate reads as Latin-1", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"past U+10FFFF reads as Latin-1", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a three-byte character", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are compared as wxString, so a wrong decoding shows up as different
        // characters.
        EXPECT_EQ(DecodePluginText(c.bytes), wxString::FromUTF8(c.expectedUTF8));
    }
}

}  // namespace
