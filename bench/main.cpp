// harmak_bench: prints the editor's speed figures (scripts/bench builds it in Release and runs
// it). Runs on a real application object with the Harmak answers, no event loop and no window,
// under Xvfb when there is no display.
//
//   harmak_bench [--runs N] [--only GROUP] [--list]
//   harmak_bench --probe NAME ARGS...      (one fresh-process measurement; used by itself)

#include <stdlib.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench.h"
#include "Harmak/HarmakApp.h"
#include "midi/Sleep.h"

// The pauses are real, as the editor's.
void SleepMilliseconds(int milliseconds) { wxMilliSleep(milliseconds); }

namespace {

class CBenchApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }
};

// A figure whose work shows a message measures a failure; no box may wait for a click.
void RefuseMessages() {
    IEditorApp::SetMessageHook([](const wxString& text, long, const wxString&) -> int {
        bench::Fail("a message was shown: " + text.ToStdString());
    });
}

std::string g_scratch;

// Also after a failed figure, so no run leaves its files behind.
void RemoveScratch() {
    std::error_code ignored;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ignored);
}

int Usage() {
    std::fprintf(stderr, "usage: harmak_bench [--runs N] [--only GROUP] [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bench::SOptions options;
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool probe = !args.empty() && args[0] == "--probe";
    if (!probe) {
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--runs" && i + 1 < args.size()) {
                options.runs = std::atoi(args[++i].c_str());
                if (options.runs < 1) return Usage();
            } else if (args[i] == "--only" && i + 1 < args.size()) {
                options.only = args[++i];
            } else if (args[i] == "--list") {
                for (const std::string& name : bench::GroupNames())
                    std::printf("%s\n", name.c_str());
                return 0;
            } else {
                return Usage();
            }
        }
    } else if (args.size() < 2) {
        return Usage();
    }

    wxApp::SetInstance(new CBenchApp);
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr,
                     "cannot initialise wxWidgets (is there a display? run under xvfb-run)\n");
        return 1;
    }
    RefuseMessages();
    if (probe)
        return bench::RunProbe(args[1], std::vector<std::string>(args.begin() + 2, args.end()));

    std::string scratch = (wxFileName::GetTempDir() + "/harmak-bench-XXXXXX").ToStdString();
    if (!::mkdtemp(scratch.data())) bench::Fail("cannot make a scratch folder");
    g_scratch = options.scratch = scratch;
    std::atexit(RemoveScratch);
    return bench::RunGroups(options);
}
