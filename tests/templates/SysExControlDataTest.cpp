/*
 * Pins down the record that holds a control's SysEx message: three leading bytes, among them a
 * length and a value position, then a fixed number of message bytes padded with zeros. ParseText
 * turns typed hex text into such a record and FormatText turns it back. CheckMessage judges a
 * record whose bytes were set one by one, as when they come from a file. Two static functions
 * split and join 14-bit values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/EditorApp.h"
#include "templates/model/SysExControlData.h"

namespace {

// Reads the full capacity and not just the message's length, so bytes left behind the message show
// up as well.
std::vector<int> MessageBytes(const CSysExControlData& data) {
    std::vector<int> bytes;
    for (int i = 0; i < data.GetCapacity(); ++i)
        bytes.push_back(data.GetByte(CSysExControlData::kMessage + i));
    return bytes;
}

// Tokens(3) gives "00 01 02", with no blank at the end, so the count equals the number of bytes
// typed.
wxString Tokens(int count) {
    wxString text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + wxString::Format("%2.2X", i);
    return text;
}

wxString Repeat(const wxString& text, int count) {
    wxString out;
    while (count-- > 0) out += text;
    return out;
}

}  // namespace

TEST(SysExControlData, NewRecordIsEmpty) {
    CSysExControlData data;
    // The capacity comes from the application object. The fixed numbers in these tests need it to
    // be 18, as in 3 + 18 = 21 for the record size.
    ASSERT_EQ(data.GetCapacity(), wxGetApp().GetMaxSysExLength());
    EXPECT_EQ(data.GetRecordSize(), 21);
    EXPECT_EQ(data.GetByte(0), 0);
    EXPECT_EQ(data.GetByte(1), 1);
    EXPECT_EQ(data.GetByte(2), 0);
    EXPECT_EQ(MessageBytes(data), std::vector<int>(18, 0));
    EXPECT_EQ(data.FormatText(), "");
    // Offsets outside the record, here 21 and -1, read as 0.
    EXPECT_EQ(data.GetByte(21), 0);
    EXPECT_EQ(data.GetByte(-1), 0);
}

TEST(SysExControlData, ParsesAValuePositionAndFormatsItBack) {
    CSysExControlData data;
    wxString message;
    ASSERT_TRUE(data.ParseText("01 02 03 DV 7F", message));
    EXPECT_EQ(message, "Messsage OK!");
    // The length byte is one more than the number of message bytes: five bytes give 6.
    EXPECT_EQ(data.GetByte(CSysExControlData::kLength), 6);
    // The value position counts from one, so DV as the fourth token gives 4. A message without DV
    // has 0 here.
    EXPECT_EQ(data.GetByte(CSysExControlData::kValuePosition), 4);
    std::vector<int> expected(18, 0);
    // The value's place is filled with 0x7F, the same byte as the real 7F after it. The value
    // position alone tells the two apart when the text is formatted.
    expected[0] = 1, expected[1] = 2, expected[2] = 3, expected[3] = 0x7F, expected[4] = 0x7F;
    EXPECT_EQ(MessageBytes(data), expected);
    EXPECT_EQ(data.FormatText(), "01 02 03 DV 7F ");

    // Parsing again leaves nothing of the earlier message.
    ASSERT_TRUE(data.ParseText("7f 0a", message));
    EXPECT_EQ(data.GetByte(CSysExControlData::kValuePosition), 0);
    EXPECT_EQ(data.FormatText(), "7F 0A ");
    std::vector<int> second(18, 0);
    second[0] = 0x7F, second[1] = 0x0A;
    EXPECT_EQ(MessageBytes(data), second);

    ASSERT_TRUE(data.ParseText("7f dv", message));
    EXPECT_EQ(data.FormatText(), "7F DV ");

    // A blank at the end is accepted, so the text FormatText produces can be parsed again.
    ASSERT_TRUE(data.ParseText("00 ", message));
    EXPECT_EQ(data.FormatText(), "00 ");
}

TEST(SysExControlData, ParseMessages) {
    struct Case {
        const char* name;
        wxString text;
        bool ok;
        const char* message;
    };
    // The form of the text is judged before the values: "F0 DV DV F7" is reported for its second
    // DV and "F0 0" for its incomplete byte, although both also hold bytes above 127.
    const Case kCases[] = {
        {"data position", "01 02 DV 7F", true, "Messsage OK!"},
        {"eighteen bytes", Tokens(18), true, "Messsage OK!"},
        {"nineteen bytes", Tokens(19), false, "Message is too long"},
        {"empty", "", false, "Message is too short"},
        {"one character", "0", false, "Message is too short"},
        {"odd digit at the end", "F0 0", false,
         "Message contains an incomplete byte (pad with zeros)"},
        {"digit before a blank", "0 00", false,
         "Message contains an incomplete byte (pad with zeros)"},
        {"leading blank", " 00", false, "Message contains an incomplete byte (pad with zeros)"},
        {"two blanks", "00  00", false, "Message contains an incomplete byte (pad with zeros)"},
        {"no spaces", "F000", false, "Message is not properly space delimited"},
        {"DV without a space", "DV00", false, "Message is not properly space delimited"},
        {"non-hex first", "G0 00", false, "Message contains non-hex characters (use 0-9, A-F)"},
        {"non-hex second", "0V 00", false, "Message contains non-hex characters (use 0-9, A-F)"},
        {"lone letter at the end", "00 G", false,
         "Message contains non-hex characters (use 0-9, A-F)"},
        {"two data positions", "F0 DV DV F7", false,
         "Message contains more than one data position (DV)"},
        {"status bytes", "AB CD", false, "Messsage contains a value greater than 127 (0x7F)"},
        {"typed F7", "00 F7", false, "Messsage contains a value greater than 127 (0x7F)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSysExControlData data;
        wxString message;
        EXPECT_EQ(data.ParseText(c.text, message), c.ok);
        // The message is filled in on success as well as on failure.
        EXPECT_EQ(message, c.message);
    }
}

TEST(SysExControlData, RecordsFromFilesAreCheckedAndReadWithinTheirCapacity) {
    struct Case {
        const char* name;
        int length, position;
        unsigned char lastByte;
        const char* message;
    };
    const Case kCases[] = {
        {"length byte beyond the capacity", 40, 0, 0, "Message too long"},
        {"value after the end", 3, 5, 0, "Value appears after message end (FO)"},
        {"value just after the last byte", 3, 3, 0, "Messsage OK!"},
        {"high byte after the message", 2, 0, 0x80,
         "Messsage contains a value greater than 127 (0x7F)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSysExControlData data;
        // SetByte stores a field as it is given, which makes combinations possible that typed text
        // does not lead to. A length byte of 3 means two message bytes, so position 3 lies
        // directly behind them and is allowed, while 5 is not.
        data.SetByte(CSysExControlData::kLength, static_cast<unsigned char>(c.length));
        data.SetByte(CSysExControlData::kValuePosition, static_cast<unsigned char>(c.position));
        // With a length byte of 2 the last byte lies far behind the message, yet 0x80 there is
        // reported: the value check covers the whole record.
        data.SetByte(data.GetRecordSize() - 1, c.lastByte);
        wxString message;
        data.CheckMessage(message);
        EXPECT_EQ(message, c.message);
    }

    // A length byte of 255 from a file: the text stops at the record's 18 bytes.
    CSysExControlData data;
    data.SetByte(CSysExControlData::kLength, 255);
    EXPECT_EQ(data.GetMessageLength(), 18);
    EXPECT_EQ(data.FormatText(), Repeat("00 ", 18));
    // The length byte counts one too many, so 0 would come out as -1 without a lower bound.
    data.SetByte(CSysExControlData::kLength, 0);
    EXPECT_EQ(data.GetMessageLength(), 0);
    EXPECT_EQ(data.FormatText(), "");
}

TEST(SysExControlData, ComparesEveryByte) {
    CSysExControlData a, b;
    EXPECT_TRUE(a == b);
    for (int offset = 0; offset < a.GetRecordSize(); ++offset) {
        SCOPED_TRACE(offset);
        CSysExControlData c = a;
        // A new record holds no 0x33, so each turn changes one byte, and a comparison that skipped
        // any of the 21 offsets would fail.
        c.SetByte(offset, 0x33);
        EXPECT_TRUE(c != a);
        b = c;
        EXPECT_TRUE(b == c);
    }
}

TEST(SysExControlData, FourteenBitValues) {
    unsigned char msb = 0, lsb = 0;
    // 16383 is the largest 14-bit value, 127 * 128 + 127. The next one, 300, splits into 2 * 128 +
    // 44.
    CSysExControlData::SplitMSBLSB(16383, msb, lsb);
    EXPECT_EQ(msb, 0x7F);
    EXPECT_EQ(lsb, 0x7F);
    CSysExControlData::SplitMSBLSB(300, msb, lsb);
    EXPECT_EQ(msb, 2);
    EXPECT_EQ(lsb, 44);
    EXPECT_EQ(CSysExControlData::JoinMSBLSB(1, 0), 128);
    EXPECT_EQ(CSysExControlData::JoinMSBLSB(msb, lsb), 300);
}
