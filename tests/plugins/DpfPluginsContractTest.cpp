// The examination against real plug-ins: Debian's dpf-plugins-vst (scripts/install-deps
// installs it), examined the way the editor examines a folder.

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <chrono>
#include <map>
#include <string>

#include "plugins/ui/VSTPluginExaminer.h"

namespace {

const char kFolder[] = "/usr/lib/vst";

TEST(DpfPluginsContract, InstrumentsOfTheFolderAreListedAndEffectsAreNot) {
    if (!wxFileExists(wxString(kFolder) + "/Kars-vst.so"))
        GTEST_SKIP() << "dpf-plugins-vst is not installed";
    CVSTPluginExaminer examiner;
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    examiner.Examine(kFolder, nullptr);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const std::string errors = ::testing::internal::GetCapturedStderr();

    // No plug-in crashed, hung or gave bad output.
    EXPECT_EQ(errors, "");
    std::map<wxString, const CPluginData*> byFile;
    for (const auto& data : examiner.GetResults()) byFile[data.m_fileName] = &data;

    ASSERT_EQ(byFile.count("Kars-vst"), 1u);
    const CPluginData& kars = *byFile["Kars-vst"];
    EXPECT_EQ(kars.m_name, "Kars");
    EXPECT_EQ(kars.m_folder, kFolder);
    EXPECT_FALSE(kars.m_vendor.empty());
    ASSERT_EQ(kars.m_params.size(), 3u);
    const char* const karsParams[] = {"Sustain", "Release", "Volume"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kars.m_params[i].m_index, i);
        EXPECT_EQ(kars.m_params[i].m_name, karsParams[i]);
    }

    ASSERT_EQ(byFile.count("Nekobi-vst"), 1u);
    EXPECT_EQ(byFile["Nekobi-vst"]->m_name, "Nekobi");
    EXPECT_EQ(byFile["Nekobi-vst"]->m_params.size(), 8u);

    // The package's effects, the one in a subfolder included.
    for (const char* effect :
         {"3BandEQ-vst", "3BandSplitter-vst", "AmplitudeImposer-vst", "CycleShifter-vst",
          "MVerb-vst", "MaBitcrush-vst", "MaFreeverb-vst", "MaGigaverb-vst", "MaPitchshift-vst",
          "PingPongPan-vst", "SoulForce-vst", "glBars-vst", "ProM"})
        EXPECT_EQ(byFile.count(effect), 0u) << effect;
    // Far within the limit of ten seconds for each plug-in.
    EXPECT_LT(elapsed, std::chrono::seconds(30));
}

}  // namespace
