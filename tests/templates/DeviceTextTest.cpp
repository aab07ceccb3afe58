/*
 * Checks how text becomes fixed-width device bytes and is read back. Encoding must fill the whole
 * field, writing 0 for a character above ASCII, padding short text and cutting long text without a
 * terminator. Decoding ends at a zero byte, at a byte above ASCII or at the given length,
 * whichever comes first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "templates/sysex/DeviceText.h"
#include "templates/sysex/SysExStream.h"

using Bytes = std::vector<unsigned char>;

TEST(DeviceText, CharactersAboveAsciiBecomeZero) {
    struct Case {
        const char* name;
        wxString text;
        Bytes bytes;
    };
    const Case kCases[] = {
        {"ascii", "Ab 1~", {'A', 'b', ' ', '1', '~', 0}},
        {"latin letter", wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), {0, 't', 0, 0, 0, 0}},
        // 0xF0 and 0xF7 as characters must not become frame bytes.
        {"characters with the codes of F0 and F7",
         wxString(wxUniChar(0xF0)) + wxUniChar(0xF7),
         {0, 0, 0, 0, 0, 0}},
        {"outside the basic plane", wxString::FromUTF8("\xF0\x9F\x8E\xB9x"), {0, 'x', 0, 0, 0, 0}},
        {"cut to the width", "ABCDEFGH", {'A', 'B', 'C', 'D', 'E', 'F'}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starting from 0xEE rather than 0 exposes padding bytes the encoder fails to write.
        Bytes out(6, 0xEE);
        EncodeDeviceText(c.text, out.data(), out.size());
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(DeviceText, PaddingStreamsAndDecoding) {
    Bytes out(5, 0);
    EncodeDeviceText("Hi", out.data(), out.size(), ' ');
    EXPECT_EQ(out, (Bytes{'H', 'i', ' ', ' ', ' '}));

    CSysExStream s;
    // The 0 that replaces the second letter stays 0; only the places after the text take the pad
    // character.
    AddDeviceText(s, wxString::FromUTF8("L\xC3\xBC"), 4, ' ');
    EXPECT_EQ(Bytes(s.begin(), s.end()), (Bytes{'L', 0, ' ', ' '}));

    const unsigned char name[] = {'S', 'y', 'n', 0, 'X'};
    EXPECT_EQ(DecodeDeviceText(name, sizeof name), "Syn");
    const unsigned char full[] = {'A', 'B', 'C'};
    EXPECT_EQ(DecodeDeviceText(full, sizeof full), "ABC");
    const unsigned char high[] = {'A', 0xE9, 'B'};
    EXPECT_EQ(DecodeDeviceText(high, sizeof high), "A");
}
