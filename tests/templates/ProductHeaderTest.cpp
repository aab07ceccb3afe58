/*
 * Checks the SysEx headers of three products, both as written and as read back. Brisca Dune and
 * Mordane write 13 bytes, Brisca Fenn only the first six. Reading takes a buffer and a position,
 * and the tests compare what each product accepts: all three refuse a wrong model byte or marker
 * where they check it, and Mordane alone lets the marker vary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/ProductSysExHeaders.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The model is at index 5 and the marker at index 6. Brisca Fenn images stop after the model, so
// this full form serves them only as a message to refuse.
Bytes Header(unsigned char model, unsigned char marker = 0x7F) {
    return {0xF0,
            kManufacturerId1,
            kManufacturerId2,
            kManufacturerId3,
            0x02,
            model,
            marker,
            0x00,
            0x00,
            0x11,
            0x02,
            0x00,
            0x01};
}

TEST(ProductHeaderTest, DefaultsCarryTheirModelByte) {
    struct Case {
        const char* name;
        // Held by value as the plain header type, so GetDeviceType has to work from the stored
        // bytes and not from an override in a product's class.
        CSysExHeader header;
        unsigned char model;
        eDeviceType type;
    };
    const Case cases[] = {
        {"Brisca Dune", CBriscaDuneSysExHeader(), 0x03, eBriscaDune},
        {"Brisca Fenn", CBriscaFennSysExHeader(), 0x04, eBriscaFenn},
        {"Mordane", CMordaneSysExHeader(), 0x05, eMordane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.header.GetDeviceType(), c.type);
    }
    CSysExStream dune = CBriscaDuneSysExHeader().WriteSysEx();
    EXPECT_EQ(Bytes(dune.begin(), dune.end()), Header(0x03));
    CSysExStream mordane = CMordaneSysExHeader().WriteSysEx();
    EXPECT_EQ(Bytes(mordane.begin(), mordane.end()), Header(0x05));
}

TEST(ProductHeaderTest, BriscaFennSendsSixBytes) {
    CSysExStream wire = CBriscaFennSysExHeader().WriteSysEx();
    EXPECT_EQ(Bytes(wire.begin(), wire.end()),
              (Bytes{0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x04}));

    CBriscaFennSysExHeader header;
    // The leading 11 is a stray byte that makes reading start at 1. Six header bytes then move the
    // position to 7.
    Bytes data = {0x11, 0xF0, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x04};
    int pos = 1;
    EXPECT_TRUE(header.ReadSysEx(data, pos));
    EXPECT_EQ(pos, 7);

    // Five bytes remaining are refused, whatever they hold.
    Bytes shortData(data.begin(), data.end() - 1);
    pos = 1;
    EXPECT_FALSE(header.ReadSysEx(shortData, pos));
    // A refused read leaves the position where it was, so the caller can try something else from
    // the same place.
    EXPECT_EQ(pos, 1);

    // Byte 0 is not checked on reading; the header still opens its message with F0.
    Bytes noStart = {0x12, kManufacturerId1, kManufacturerId2, kManufacturerId3, 0x02, 0x04};
    pos = 0;
    EXPECT_TRUE(header.ReadSysEx(noStart, pos));
    EXPECT_EQ(header.WriteSysEx()[0], 0xF0);

    Bytes wrongModel = Header(0x00);
    pos = 0;
    EXPECT_FALSE(header.ReadSysEx(wrongModel, pos));
}

// As the plain header (a fault found by fuzzing): a header writes F0 and then data bytes only,
// whatever it took from outside, even when it refused them.
TEST(ProductHeaderTest, BriscaFennWritesOnlyDataBytesAfterTheOpeningF0) {
    CBriscaFennSysExHeader header;
    // F7 ends a SysEx message, so writing it back inside the header would cut the message short.
    // It comes out as 00, not as the 77 that masking off the top bit would give. The 00 in front
    // is not what causes the refusal, as byte 0 is not checked.
    Bytes data = {0x00, 0xF7, kManufacturerId2, kManufacturerId3, 0x02, 0x04};
    int pos = 0;
    EXPECT_FALSE(header.ReadSysEx(data, pos));
    CSysExStream wire = header.WriteSysEx();
    EXPECT_EQ(Bytes(wire.begin(), wire.end()),
              (Bytes{0xF0, 0x00, kManufacturerId2, kManufacturerId3, 0x02, 0x04}));
}

TEST(ProductHeaderTest, MordaneIgnoresTheMarkerByte) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    // Each bad header differs from a good one in a single byte, so a refusal can be put down to
    // that byte.
    Bytes wrongClass = Header(0x05);
    wrongClass[4] = 0x01;
    Bytes wrongId = Header(0x05);
    wrongId[2] ^= 0x01;
    const Case cases[] = {
        {"default", Header(0x05), true},   {"marker 00", Header(0x05, 0x00), true},
        {"model 00", Header(0x00), false}, {"model 04", Header(0x04), false},
        {"class 01", wrongClass, false},   {"other manufacturer", wrongId, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMordaneSysExHeader header;
        int pos = 0;
        EXPECT_EQ(header.ReadSysEx(c.bytes, pos), c.valid);
    }
}

TEST(ProductHeaderTest, BriscaDuneUsesThePlainRules) {
    CBriscaDuneSysExHeader header;
    Bytes dune = Header(0x03);
    int pos = 0;
    EXPECT_TRUE(header.ReadSysEx(dune, pos));
    // The same bytes with marker 00 instead of 7F are refused here, whereas Mordane accepts such a
    // header.
    Bytes noMarker = Header(0x03, 0x00);
    pos = 0;
    EXPECT_FALSE(header.ReadSysEx(noMarker, pos));
}

}  // namespace
