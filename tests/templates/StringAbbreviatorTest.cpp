/*
 * Checks how control names are shortened to a given length. CStringAbbreviator finds words in a
 * dictionary that AddDefaultAbbreviations fills first, while free functions split a text into
 * words, drop vowels, reduce words to initials, measure and join. The tests go from whole names
 * through the dictionary to those helpers, and cover both ways of joining words.
 */
#include <gtest/gtest.h>

#include <vector>

#include "templates/names/StringAbbreviator.h"

namespace {

CStringAbbreviator StartupDictionary() {
    CStringAbbreviator a;
    a.AddDefaultAbbreviations();
    return a;
}

}  // namespace

TEST(StringAbbreviator, Examples) {
    const CStringAbbreviator dictionary = StartupDictionary();
    struct Case {
        const char* text;
        int length;
        eAbbreviationMode mode;
        const char* result;
    };
    // A text that already fits comes back unchanged in either mode, as the 14 characters of "Osc 1
    // Waveform" do for 16. Length 0 gives an empty text and -1 sets no limit.
    const Case kCases[] = {
        {"Filter Cutoff", 8, eAbbrevCamelCase, "FltCut"},
        {"Filter Cutoff", 8, eAbbrevSpaced, "Flt.Cut"},
        {"Oscillator 2 Pitch", 7, eAbbrevCamelCase, "O2Pitch"},
        {"Oscillator 2 Pitch", 8, eAbbrevSpaced, "O2.Pitch"},
        {"Oscillator 2 Pitch", 16, eAbbrevSpaced, "Osclltr2 Pitch"},
        {"Amplifier Envelope Attack", 7, eAbbrevCamelCase, "AEnvAtk"},
        {"LFO 1 Speed", 7, eAbbrevCamelCase, "Lfo1Spd"},
        {"Env 3 Rel on/off", 7, eAbbrevCamelCase, "E3ROn/o"},
        {"Mod Wheel", 7, eAbbrevCamelCase, "MdWheel"},
        {"Osc 1 Waveform", 16, eAbbrevSpaced, "Osc 1 Waveform"},
        {"Osc 1 Waveform", 16, eAbbrevCamelCase, "Osc 1 Waveform"},
        {"Filter Cutoff", 0, eAbbrevSpaced, ""},
        {"Filter Cutoff", 0, eAbbrevCamelCase, ""},
        {"", 0, eAbbrevCamelCase, ""},
        {"Filter Cutoff", -1, eAbbrevSpaced, "Filter Cutoff"},
        {"  ", 1, eAbbrevSpaced, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.text << ", " << c.length << ", " << c.mode);
        EXPECT_EQ(dictionary.Abbreviate(c.text, c.length, c.mode), c.result);
    }
}

TEST(StringAbbreviator, Dictionary) {
    CStringAbbreviator a = StartupDictionary();
    // Lookup ignores case and hands back a word it does not know as it was given.
    EXPECT_EQ(a.Lookup("FILTER"), "Flt.");
    EXPECT_EQ(a.Lookup("Mod"), "Mod");
    EXPECT_EQ(a.Lookup("modulation"), "Mod.");
    // Map order, and the 34 start-up words.
    EXPECT_EQ(a.GetWord(0), "amplifier");
    EXPECT_EQ(a.GetWord(1), "attack");
    EXPECT_EQ(a.GetWord(33), "volume");
    EXPECT_EQ(a.GetWord(34), "");
    EXPECT_EQ(a.GetWord(-1), "");

    // A word already present keeps its first abbreviation; adding "F" changes nothing.
    a.AddAbbreviation("Filter", "F");
    EXPECT_EQ(a.Lookup("filter"), "Flt.");
    a.AddAbbreviation("Wheel", "Whl");
    EXPECT_EQ(a.Lookup("wheel"), "Whl");
    EXPECT_EQ(a.AbbreviateWord("WHEEL"), "Whl");
    EXPECT_EQ(a.AbbreviateWord("Speed"), "Spd");
}

TEST(StringAbbreviator, WordHelpers) {
    EXPECT_EQ(RemoveVowels("oscillator"), "osclltr");
    // The first and last letters stay even when they are vowels.
    EXPECT_EQ(RemoveVowels("Audio"), "Ado");
    EXPECT_EQ(RemoveVowels("EAR"), "EAR");
    EXPECT_EQ(RemoveVowels("ae"), "ae");
    // The initial is followed by all digits of the word and a dot.
    EXPECT_EQ(ReduceToInitial("Osc12b3"), "O123.");
    EXPECT_EQ(ReduceToInitial("Envelope"), "E.");
    EXPECT_EQ(ReduceToInitial("X"), "X");
    EXPECT_EQ(ReduceToInitial("4th"), "4.");
    EXPECT_TRUE(ContainsDigit("LFO1"));
    EXPECT_FALSE(ContainsDigit("LFO"));

    EXPECT_EQ(SplitWords("  LFO  1 Speed "), (std::vector<wxString>{"LFO", "1", "Speed"}));
    // A number joins the word before it unless that word already has a digit, so "1 2" stays
    // apart. A lone sign joins the number after it.
    EXPECT_EQ(SplitWordsJoinNumbers("LFO 1 Speed"), (std::vector<wxString>{"LFO1", "Speed"}));
    EXPECT_EQ(SplitWordsJoinNumbers("Tune -12 +3 x"),
              (std::vector<wxString>{"Tune-12", "+3", "x"}));
    EXPECT_EQ(SplitWordsJoinNumbers("1 2 - 3"), (std::vector<wxString>{"1", "2", "-3"}));

    const std::vector<wxString> words = {"Flt.", "Cut", "x "};
    // A word ending in a dot needs no blank after it: 4 + 3 + 1 + 2 = 10. Camel case drops the dot
    // and the trailing blank, which leaves 7.
    EXPECT_EQ(JoinedLength(words, eAbbrevSpaced), 4u + 3 + 1 + 2);
    EXPECT_EQ(JoinedLength(words, eAbbrevCamelCase), 4u + 3 + 2 - 2);
    EXPECT_EQ(JoinWords(words, eAbbrevSpaced), "Flt.Cut x ");
    EXPECT_EQ(JoinWords(words, eAbbrevCamelCase), "FltCutX");
}
