/*
 * Checks how a received SysEx message is matched to a product and loaded into a template, and what
 * is left on disk when an own image holds bits the model drops. The messages are written by the
 * product models and then altered by small helpers: a bit set, a byte replaced, a header put on
 * another length. The fixture points XDG_STATE_HOME into a temporary folder and records the error
 * reports, so a test loads a message and then looks at the result, the converted flag, the dump
 * and the reports.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../shell/TempFolder.h"
#include "TestApp.h"
#include "midi/ReceivedTemplate.h"
#include "templates/model/TemplateLocals.h"
#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

Bytes HarmakImage() { return Of(CHarmakTemplate().WriteSysEx()); }

// The Harmak image's reserved area: the model builds zeros there and keeps nothing of it.
constexpr size_t kReservedByte = 259;

// The model writes zero at byte 259, so the OR leaves exactly these bits there, and the dump is
// expected to show the same ones.
Bytes WithReservedBits(unsigned char bits, size_t at = kReservedByte) {
    Bytes image = HarmakImage();
    image[at] |= bits;
    return image;
}

// The Harmak header (model 00, byte 4 = 02) on a message of size bytes.
Bytes HarmakHeaderOn(size_t size) {
    const Bytes harmak = HarmakImage();
    Bytes message(harmak.begin(), harmak.begin() + 13);
    // The resize pads with zeros or cuts, leaving the last place for F7. Size 2832 gives 13 header
    // bytes, 2818 zeros and F7; size 13 keeps 12 header bytes and size 12 keeps 11. Size must be
    // at least 1, because size - 1 would wrap round at zero.
    message.resize(size - 1, 0x00);
    message.push_back(0xF7);
    return message;
}

Bytes WithByte(Bytes message, size_t at, unsigned char value) {
    message[at] = value;
    return message;
}

// A file that cannot be opened reads as empty, so comparing a missing dump with the 8208 expected
// bytes fails.
Bytes FileBytes(const wxString& path) {
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// lstat looks at the entry itself, so a link counts as present even when its target is gone.
bool Exists(const wxString& path) {
    struct stat info {};
    return lstat(path.fn_str(), &info) == 0;
}

TEST(ReceivedTemplate, TheProductComesFromTheHeaderAndTheLength) {
    const unsigned char otherMaker = static_cast<unsigned char>(kManufacturerId3 ^ 0x01);
    struct Case {
        const char* name;
        Bytes message;
        eDeviceType type;
        const char* productName;
    };
    // For model 00 with byte 4 = 02 the length settles the product: 8208 bytes make a Harmak, 2832
    // a Brisca. With byte 4 = 01 even 2832 bytes make a Harmak. Byte 5 carries the model, so 03
    // gives a Brisca Dune and 07 is unknown. At 12 bytes even a proper header gives Unknown.
    const Case kCases[] = {
        {"a Harmak image: model 00, byte 4 = 02, 8208 bytes", HarmakImage(), eHarmak, "Harmak"},
        {"the same header on 2832 bytes", HarmakHeaderOn(2832), eBrisca, "Brisca"},
        {"a Brisca image", Of(CBriscaTemplate().WriteSysEx()), eBrisca, "Brisca"},
        {"model 00 with byte 4 = 01 at any length", WithByte(HarmakHeaderOn(2832), 4, 0x01),
         eHarmak, "Harmak"},
        {"a Brisca Fenn dump, six-byte wire header", Of(CBriscaFennTemplate().WriteSysEx()),
         eBriscaFenn, "Brisca Fenn"},
        {"a Brisca Dune image", Of(CBriscaDuneTemplate().WriteSysEx()), eBriscaDune, "Brisca Dune"},
        {"a Mordane image", Of(CMordaneTemplate().WriteSysEx()), eMordane, "Mordane"},
        {"a header alone, 13 bytes", WithByte(HarmakHeaderOn(13), 5, 0x03), eBriscaDune,
         "Brisca Dune"},
        {"12 bytes", HarmakHeaderOn(12), eUnknownDevice, "Unknown"},
        {"a foreign maker id", WithByte(HarmakImage(), 3, otherMaker), eUnknownDevice, "Unknown"},
        {"model byte 7", WithByte(HarmakHeaderOn(2832), 5, 0x07), eUnknownDevice, "Unknown"},
        {"nothing", {}, eUnknownDevice, "Unknown"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetTemplateDeviceCode(c.message), c.type);
        EXPECT_EQ(GetTemplateDeviceName(c.message), c.productName);
    }
}

// A state folder of the test's own, the report hook recorded and SendErrorsHome set; all put
// back afterwards.
class ReceivedTemplateTest : public ::testing::Test {
protected:
    struct SReport {
        wxString text, file, kind;
    };

    // m_root is declared before m_stateEnv and so is built first, which this initialiser needs.
    // Swapping the two members would use the folder before it exists.
    ReceivedTemplateTest() : m_stateEnv("XDG_STATE_HOME", m_root / "state") {
        IEditorApp::SetErrorReportHook(
            [this](const wxString& text, const wxString& file, const wxString& kind) {
                m_reports.push_back({text, file, kind});
            });
    }
    ~ReceivedTemplateTest() override {
        // The hook holds a pointer to this fixture, so it must be dropped before the fixture is
        // gone; a later report would otherwise call into a dead object.
        IEditorApp::SetErrorReportHook(nullptr);
        g_SendErrorsHome = m_sendErrorsHome;
    }

    wxString StateFolder() const { return m_root / "state/Harmak Editor"; }
    wxString DumpPath() const { return StateFolder() + "/Harmak EditorSyxDiff.bin"; }

    // Loads the message into a new template of this edition; messages shown are recorded.
    bool Load(const Bytes& message, bool& converted,
              std::unique_ptr<CEditorTemplate>* loaded = nullptr) {
        std::unique_ptr<CEditorTemplate> target(wxGetApp().CreateTemplate());
        CMessageRecorder recorder;
        const bool ok = LoadReceivedTemplate(message, target.get(), converted);
        m_messages = recorder.Texts();
        if (loaded) *loaded = std::move(target);
        return ok;
    }

    CTempFolder m_root;
    CScopedEnv m_stateEnv;
    std::vector<SReport> m_reports;
    std::vector<std::string> m_messages;
    // Copied while the fixture is built, before a test body can change the global.
    int m_sendErrorsHome = g_SendErrorsHome;
};

TEST_F(ReceivedTemplateTest, OwnImagesAreReadOthersConvertedUnknownOnesRefused) {
    CBriscaTemplate brisca;
    brisca.SetName("Brisca Lead");
    brisca.GetControlState(0)->SetType(eTypeCC, true);
    brisca.GetControlState(0)->SetName("Cutoff");
    Bytes dune = Of(CBriscaDuneTemplate().WriteSysEx());
    dune[179 + 20] |= 0x23;  // reserved area: the sender's model does not rebuild it
    struct Case {
        const char* name;
        Bytes message;
        bool loads;
        bool converted;
    };
    // The converted flag tells which route was taken, not whether it worked: a message that is not
    // an own image sets it even when it is refused. So 12 bytes give loads false and converted
    // true, while an own header that does not parse gives false for both.
    const Case kCases[] = {
        {"own Harmak image", HarmakImage(), true, false},
        {"Brisca", Of(brisca.WriteSysEx()), true, true},
        {"Brisca Fenn", Of(CBriscaFennTemplate().WriteSysEx()), true, true},
        {"Mordane", Of(CMordaneTemplate().WriteSysEx()), true, true},
        {"Brisca Dune, with bits its model does not keep", dune, true, true},
        {"own product that does not parse (byte 4 = 01)", WithByte(HarmakHeaderOn(2832), 4, 0x01),
         false, false},
        {"a Brisca header on too few bytes", HarmakHeaderOn(2000), false, true},
        {"12 bytes", HarmakHeaderOn(12), false, true},
        {"a foreign maker id", WithByte(HarmakImage(), 2, 0x7E), false, true},
        {"model byte 7", WithByte(HarmakHeaderOn(2832), 5, 0x07), false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a load that does not set the flag fails
        // the check.
        bool converted = !c.converted;
        std::unique_ptr<CEditorTemplate> loaded;
        EXPECT_EQ(Load(c.message, converted, &loaded), c.loads);
        EXPECT_EQ(converted, c.converted);
        // Only an own image is checked for data errors, and none of these holds any.
        EXPECT_FALSE(Exists(DumpPath()));
        EXPECT_TRUE(m_reports.empty());
    }

    bool converted = false;
    std::unique_ptr<CEditorTemplate> loaded;
    ASSERT_TRUE(Load(Of(brisca.WriteSysEx()), converted, &loaded));
    EXPECT_EQ(loaded->GetLocalData()->GetName(), "Brisca Lead");
    ASSERT_EQ(loaded->GetImportedControls().size(), 1u);
    EXPECT_EQ(loaded->GetImportedControls()[0].GetParameterName(), "Cutoff");
    // The own image is read into the template itself: it writes back what it read.
    const Bytes own = WithByte(HarmakImage(), 13, 'Q');
    ASSERT_TRUE(Load(own, converted, &loaded));
    EXPECT_EQ(Of(loaded->WriteSysEx()), own);
}

TEST_F(ReceivedTemplateTest, AnOwnImageWithBitsTheModelDropsIsDumpedAndReported) {
    // The setting governs the report alone; the expected dump is the same in both rounds.
    for (int sendErrorsHome : {1, 0}) {
        SCOPED_TRACE(sendErrorsHome);
        g_SendErrorsHome = sendErrorsHome;
        // Without this the report of the first round would still be counted in the second, where
        // none is expected.
        m_reports.clear();
        bool converted = true;
        std::unique_ptr<CEditorTemplate> loaded;
        ASSERT_TRUE(Load(WithReservedBits(0x04), converted, &loaded));
        EXPECT_FALSE(converted);

        // The mask alone: one bit of one byte of the 8208.
        Bytes expected(8208, 0x00);
        expected[259] = 0x04;
        EXPECT_EQ(FileBytes(DumpPath()), expected);
        if (sendErrorsHome == 1) {
            ASSERT_EQ(m_reports.size(), 1u);
            EXPECT_EQ(m_reports[0].kind, "Data Error");
            EXPECT_EQ(m_reports[0].file, DumpPath());
            EXPECT_EQ(m_reports[0].text,
                      "This template contains settings which cannot be processed properly.\n\n"
                      "These settings will not be modified, so you can send this template back\n"
                      "to your Harmak without corrupting it.\n\n"
                      "To avoid seeing this message again, uncheck \"Send template data errors "
                      "to Corvenna\"\nin the preferences dialog.");
        } else {
            EXPECT_TRUE(m_reports.empty());
        }
        // The bit goes back to the unit.
        EXPECT_EQ(loaded->WriteSysEx()[259], 0x04);
    }
}

TEST_F(ReceivedTemplateTest, EachDataErrorReplacesTheDumpBeforeIt) {
    bool converted = true;
    // Byte 300 is hit first and byte 259 second. The expected dump holds zero at 300, so the
    // second dump has to replace the first and not be merged into it.
    ASSERT_TRUE(Load(WithReservedBits(0x44, 300), converted));
    ASSERT_TRUE(Load(WithReservedBits(0x01), converted));
    Bytes expected(8208, 0x00);
    expected[259] = 0x01;
    EXPECT_EQ(FileBytes(DumpPath()), expected);
    // An image without data errors leaves the last dump alone.
    ASSERT_TRUE(Load(HarmakImage(), converted));
    EXPECT_EQ(FileBytes(DumpPath()), expected);
    // Three loads but two reports, as the last image has no data errors. The test does not set
    // g_SendErrorsHome, so it counts on a starting value that lets reports through.
    EXPECT_EQ(m_reports.size(), 2u);
}

// Without a folder of the user's own there is nowhere safe to write: no dump, no report, and the
// template is loaded all the same.
TEST_F(ReceivedTemplateTest, AStateFolderThatCannotBeUsedGetsNoDumpAndNoReport) {
    using Prepare = std::function<void(const CTempFolder& root)>;
    struct Case {
        const char* name;
        Prepare prepare;
    };
    const Case kCases[] = {
        {"XDG_STATE_HOME names a regular file",
         [](const CTempFolder& root) {
             std::ofstream((root / "state").ToStdString()) << "not a folder";
         }},
        {"a state folder others may write to",
         [](const CTempFolder& root) {
             // The mode given to Mkdir passes through the umask, which usually strips the write
             // bits for others, so chmod sets 0777 afterwards.
             ASSERT_TRUE(wxFileName::Mkdir(root / "state/Harmak Editor", 0700, wxPATH_MKDIR_FULL));
             ASSERT_EQ(chmod((root / "state/Harmak Editor").fn_str(), 0777), 0);
         }},
        {"a folder in the dump's place, so the write fails",
         [](const CTempFolder& root) {
             ASSERT_TRUE(wxFileName::Mkdir(root / "state/Harmak Editor/Harmak EditorSyxDiff.bin",
                                           0700, wxPATH_MKDIR_FULL));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a root and a state variable of its own, in place of the fixture's.
        // DumpPath() still points into the fixture's folder, so the path is spelt out from root
        // below.
        CTempFolder root;
        CScopedEnv stateEnv("XDG_STATE_HOME", root / "state");
        c.prepare(root);
        m_reports.clear();
        bool converted = true;
        std::unique_ptr<CEditorTemplate> loaded;
        EXPECT_TRUE(Load(WithReservedBits(0x04), converted, &loaded));
        EXPECT_FALSE(converted);
        EXPECT_EQ(loaded->WriteSysEx()[259], 0x04);
        EXPECT_TRUE(m_reports.empty());
        // Exists() would not do here: in the third case a folder stands at the dump's path. A dump
        // counts only if the entry is a regular file.
        struct stat info {};
        const bool dumped =
            lstat((root / "state/Harmak Editor/Harmak EditorSyxDiff.bin").fn_str(), &info) == 0 &&
            S_ISREG(info.st_mode);
        EXPECT_FALSE(dumped);
    }
}

// A link planted where the dump goes is replaced by the dump; what it pointed to stays as it was.
TEST_F(ReceivedTemplateTest, ALinkInTheDumpsPlaceIsReplacedNotWrittenThrough) {
    // symlink needs the folder to exist, and mode 0700 keeps it one the dump may go to, unlike the
    // 0777 folder in the test above.
    ASSERT_TRUE(wxFileName::Mkdir(StateFolder(), 0700, wxPATH_MKDIR_FULL));
    const wxString precious = m_root / "precious.txt";
    std::ofstream(precious.ToStdString()) << "keep me";
    ASSERT_EQ(symlink(precious.fn_str(), DumpPath().fn_str()), 0);

    bool converted = true;
    ASSERT_TRUE(Load(WithReservedBits(0x04), converted));
    struct stat info {};
    // lstat does not follow a link, so a link still standing here fails the regular-file check
    // even if its target holds the expected bytes.
    ASSERT_EQ(lstat(DumpPath().fn_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    Bytes expected(8208, 0x00);
    expected[259] = 0x04;
    EXPECT_EQ(FileBytes(DumpPath()), expected);
    const Bytes keep = {'k', 'e', 'e', 'p', ' ', 'm', 'e'};
    EXPECT_EQ(FileBytes(precious), keep);
    EXPECT_EQ(m_reports.size(), 1u);
}

}  // namespace
