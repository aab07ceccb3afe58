// editor_driver: starts the real editor executable as a new user does, on the X server of the
// test run (Xvfb, no window manager), and watches it through X alone: the windows it maps, in
// order, their titles, what its main window shows, and how it ends.
//
//   editor_driver run --home <folder> (--template <name.syx> [--named-controls] |
//                                      --title <main window title>)
//                     [--expect <title>]... [--screenshot <file.png>] [--background <file>]
//                     [--timeout <seconds>] -- <editor> [arguments...]
//       starts the editor with HOME set to a fresh folder (emptied first); with --template, a
//       default Harmak template image (as the editor's New makes it; with --named-controls, every
//       control named as on the unit) is written there first and given as the editor's last
//       argument, and the main window is expected under the title
//       "Harmak Editor - <its path>"; answers the "no MIDI devices" box when
//       the editor's own device list is empty (and fails when that box is missing or comes when
//       devices exist); then expects each window named by --expect, in order, and closes it
//       (WM_DELETE_WINDOW: its close button, or Escape, under a window manager); waits for the
//       main window under its title, saves its picture once it is painted and still, checks the
//       front panel against the Background picture (the windows before it are saved beside
//       the screenshot, numbered), asks it to close (WM_DELETE_WINDOW, the
//       close button of a window manager), and fails unless the editor exits with 0, without a
//       sanitizer report on its output, and leaves its preferences file behind. Any window it
//       did not expect fails the run. The editor must reach its main window within the timeout
//       (10 s by default).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Harmak/HarmakApp.h"
#include "Harmak/HarmakPanelLayout.h"
#include "ScreenGrab.h"
#include "files/FileBytes.h"
#include "midi/Sleep.h"
#include "templates/model/ControlState.h"
#include "templates/model/EditorTemplate.h"

// Kept last: the X headers define macros (None, Status, Bool) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The edition library's idle pause; the driver never idles the editor's code.
void SleepMilliseconds(int milliseconds) { wxMilliSleep(milliseconds); }

namespace {

using Clock = std::chrono::steady_clock;

// The application title (the caption of its message boxes and the start of the main window's
// title) and the size of the front panel's picture.
const char* const kAppTitle = "Harmak Editor";
constexpr int kPanelWidth = 800;
constexpr int kPanelHeight = 403;

int Fail(const std::string& text) {
    std::fprintf(stderr, "editor_driver: %s\n", text.c_str());
    return 1;
}

void Say(const std::string& text) {
    std::printf("editor_driver: %s\n", text.c_str());
    std::fflush(stdout);
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The Harmak answers without an event loop: a template needs only the product questions.
class CTemplateApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }
};

// Every table of the front panel's controls: the panel's own and each pane's.
using namespace HarmakPanelLayout;
const SLayoutSpan<SHarmakControlRow> kControlTables[] = {
    SpanOf(kPanelControls), kEnvVelPane.controls,   kOsc1PWMPane.controls, kOsc2PWMPane.controls,
    kOsc3PWMPane.controls,  kNoisePWMPane.controls, kXModPWMPane.controls, kLFOPane.controls,
    kFilterPane.controls,   kModPane.controls,      kAmpModPane.controls,  kOscPane.controls};

// A default template, as New makes it (every control disabled, its label blank); with names,
// every control is a CC control named as the unit names its place, the way a template set up
// for a synthesizer shows its labels.
int WriteTemplate(const std::string& path, bool named) {
    CTemplateApp app;
    std::unique_ptr<CEditorTemplate> made(app.CreateTemplate());
    if (named)
        for (const auto& table : kControlTables)
            for (const SHarmakControlRow& row : table)
                if (CBaseControlState* state = made->GetControlState(row.id)) {
                    state->SetType(eTypeCC, true);
                    state->SetName(row.name);
                }
    const CSysExStream image = made->WriteSysEx();
    if (!image.IsValid() ||
        !WriteFileReplacing(wxString::FromUTF8(path),
                            std::vector<unsigned char>(image.begin(), image.end())))
        return Fail("cannot write the template " + path);
    return 0;
}

// One mapped top-level window of the editor.
struct CTopWindow {
    Window id = 0;
    std::string title;
};

class CXServer {
public:
    CXServer() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display) return;
        m_netName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_delete = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    }
    ~CXServer() {
        if (m_display) XCloseDisplay(m_display);
    }
    CXServer(const CXServer&) = delete;
    CXServer& operator=(const CXServer&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The viewable, managed-style (not override-redirect) children of the root that belong to
    // the process: without a window manager they are the program's top-level windows.
    std::vector<CTopWindow> WindowsOf(pid_t pid) {
        std::vector<CTopWindow> found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes)) continue;
            if (attributes.map_state != IsViewable || attributes.override_redirect) continue;
            if (PidOf(children[i]) != pid) continue;
            found.push_back({children[i], TitleOf(children[i])});
        }
        if (children) XFree(children);
        return found;
    }

    // What a window manager's close button sends.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_delete);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // The window's rectangle on the screen (no window manager: no frame around it).
    wxRect ScreenRect(Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes)) return wxRect();
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y,
                              &child);
        return wxRect(x, y, attributes.width, attributes.height);
    }

private:
    long PidOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data && items == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }

    std::string TitleOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(m_display, window, m_netName, 0, 1024, False, m_utf8, &type, &format,
                               &items, &after, &data) == Success &&
            data && format == 8)
            title.assign(reinterpret_cast<char*>(data), items);
        if (data) XFree(data);
        if (title.empty()) {
            char* name = nullptr;
            if (XFetchName(m_display, window, &name) && name) title = name;
            if (name) XFree(name);
        }
        return title;
    }

    Display* m_display;
    Atom m_netName = 0, m_utf8 = 0, m_pidAtom = 0, m_protocols = 0, m_delete = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the editor's own device listing (a line "<n> MIDI devices"); -1 when it gives none.
int CountMIDIDevices(const std::string& editor, const std::string& home) {
    const std::string out = home + "/midi-devices.txt";
    const std::string command =
        "HOME='" + home + "' '" + editor + "' --list-midi-devices > '" + out + "' 2>&1";
    if (std::system(command.c_str()) != 0) return -1;
    // ALSA may speak first, on a machine without a sequencer device.
    std::istringstream lines(ReadAll(out));
    std::string line;
    while (std::getline(lines, line)) {
        int count = -1;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%d MIDI device%c", &count, &rest) == 2) return count;
    }
    return -1;
}

pid_t StartEditor(const std::vector<std::string>& command, const std::string& home,
                  const std::string& log) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("HOME", home.c_str(), 1);
    // The test run's resource folder setting would hide what the lookup finds by itself.
    unsetenv("HARMAK_EDITOR_RESOURCES");
    std::FILE* out = std::fopen(log.c_str(), "w");
    if (out) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(out), STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::perror("execv");
    _exit(127);
}

// Waits for the process to end; false when it does not within the time (it is then killed).
bool WaitForExit(pid_t pid, double seconds, int& status) {
    const auto start = Clock::now();
    while (Seconds(start) < seconds) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// The window's picture once two grabs 300 ms apart agree (the first paint is complete), or the
// last grab when the time runs out.
wxImage GrabWhenStill(CXServer& x, Window window, double seconds) {
    const auto start = Clock::now();
    wxImage last = GrabScreen(x.ScreenRect(window));
    while (Seconds(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        wxImage next = GrabScreen(x.ScreenRect(window));
        if (next.IsOk() && last.IsOk() && next.GetSize() == last.GetSize() &&
            std::memcmp(next.GetData(), last.GetData(),
                        static_cast<size_t>(next.GetWidth()) * next.GetHeight() * 3) == 0)
            return next;
        last = next;
    }
    return last;
}

// Where the panel picture sits in the window: the offset at which the most pixels of the
// panel's part of the Background picture (its top 403 rows) show unchanged, and that share.
// Controls, labels and values drawn over it cover only a small part of it.
void FindPanel(const wxImage& shot, const wxImage& background, wxPoint& at, double& share) {
    share = 0;
    const int rows = std::min(kPanelHeight, background.GetHeight());
    const int columns = background.GetWidth();
    for (int oy = 0; oy + rows <= shot.GetHeight(); ++oy)
        for (int ox = 0; ox + columns <= shot.GetWidth(); ++ox) {
            int same = 0, tried = 0;
            for (int y = 0; y < rows; y += 3)
                for (int x = 0; x < columns; x += 3) {
                    ++tried;
                    const unsigned char* a =
                        shot.GetData() + ((oy + y) * shot.GetWidth() + ox + x) * 3;
                    const unsigned char* b = background.GetData() + (y * columns + x) * 3;
                    if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) ++same;
                }
            const double found = tried ? static_cast<double>(same) / tried : 0;
            if (found > share) {
                share = found;
                at = wxPoint(ox, oy);
            }
        }
}

bool SavePNG(const wxImage& picture, const std::string& file) {
    const wxString path = wxString::FromUTF8(file);
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!picture.IsOk() || !picture.SaveFile(path, wxBITMAP_TYPE_PNG)) return false;
    Say("saved " + file);
    return true;
}

// The picture of the n-th window before the main one: <screenshot less .png>.<n>.<title>.png.
std::string ScreenshotPath(const std::string& screenshot, int n, const std::string& title) {
    std::string base = screenshot;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0)
        base.resize(base.size() - 4);
    std::string name;
    for (char c : title) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return base + "." + std::to_string(n) + "." + name + ".png";
}

struct CRunOptions {
    std::string home, title, templateName, screenshot, background;
    std::vector<std::string> expected;
    bool namedControls = false;
    double timeout = 10;
    std::vector<std::string> command;
};

int Run(CRunOptions options) {
    CXServer x;
    if (!x.IsOpen()) return Fail("no X display (run the tests under Xvfb: scripts/test does)");
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // A new user's home: nothing of an earlier run.
    const wxString home = wxString::FromUTF8(options.home);
    if (wxFileName::DirExists(home)) wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    if (!wxFileName::Mkdir(home, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return Fail("cannot make " + options.home);
    if (!options.templateName.empty()) {
        const std::string path = options.home + "/" + options.templateName;
        if (WriteTemplate(path, options.namedControls) != 0) return 1;
        options.command.push_back(path);
        if (options.title.empty()) options.title = std::string(kAppTitle) + " - " + path;
    }

    const std::string& editor = options.command.front();
    const int devices = CountMIDIDevices(editor, options.home);
    if (devices < 0) return Fail(editor + " --list-midi-devices gave no device count");
    Say(std::to_string(devices) + " MIDI devices");

    // The windows expected before the main window, in order.
    std::vector<std::string> expected;
    if (devices == 0) expected.push_back(kAppTitle);
    expected.insert(expected.end(), options.expected.begin(), options.expected.end());

    const std::string log = options.home + "/editor-output.txt";
    auto start = Clock::now();
    int dialogs = 0;
    const pid_t pid = StartEditor(options.command, options.home, log);
    if (pid < 0) return Fail("cannot start the editor");
    auto stop = [&](const std::string& why) {
        int status = 0;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        std::fputs(ReadAll(log).c_str(), stderr);
        return Fail(why);
    };

    std::set<Window> closed;
    Window main = 0;
    while (!main) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fputs(ReadAll(log).c_str(), stderr);
            return Fail("the editor ended before its main window came up (status " +
                        std::to_string(status) + ")");
        }
        if (Seconds(start) > options.timeout)
            return stop("the editor did not come up within " + std::to_string(options.timeout) +
                        " s" +
                        (expected.empty() ? "" : " (waiting for \"" + expected.front() + "\")"));
        for (const CTopWindow& window : x.WindowsOf(pid)) {
            if (closed.count(window.id)) continue;
            if (window.title == options.title) {
                if (!expected.empty())
                    return stop("the main window came up before \"" + expected.front() + "\"");
                main = window.id;
                break;
            }
            if (expected.empty() || window.title != expected.front())
                return stop("an unexpected window \"" + window.title + "\" came up");
            Say("\"" + window.title + "\" came up after " + std::to_string(Seconds(start)) +
                " s; closing it");
            if (!options.screenshot.empty()) {
                // What the user reads before the main window; the time it takes to grab does
                // not count as the editor's.
                const auto grabbing = Clock::now();
                const std::string path =
                    ScreenshotPath(options.screenshot, ++dialogs, window.title);
                if (!SavePNG(GrabWhenStill(x, window.id, 3), path))
                    return stop("cannot save " + path);
                start += Clock::now() - grabbing;
            }
            x.RequestClose(window.id);
            closed.insert(window.id);
            expected.erase(expected.begin());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Say("\"" + options.title + "\" came up after " + std::to_string(Seconds(start)) + " s");

    const wxImage shot = GrabWhenStill(x, main, 5);
    if (!shot.IsOk()) return stop("the main window could not be grabbed");
    if (!options.screenshot.empty() && !SavePNG(shot, options.screenshot))
        return stop("cannot save " + options.screenshot);
    for (const CTopWindow& window : x.WindowsOf(pid))
        if (window.id != main && !closed.count(window.id))
            return stop("an unexpected window \"" + window.title +
                        "\" is up beside the main window");

    if (!options.background.empty()) {
        wxImage background;
        if (!background.LoadFile(wxString::FromUTF8(options.background), wxBITMAP_TYPE_PNG))
            return stop("cannot read " + options.background);
        if (background.GetWidth() != kPanelWidth)
            return stop(options.background + " is not " + std::to_string(kPanelWidth) + " wide");
        wxPoint at;
        double share = 0;
        FindPanel(shot, background, at, share);
        Say("the panel picture shows at (" + std::to_string(at.x) + "," + std::to_string(at.y) +
            ") of the " + std::to_string(shot.GetWidth()) + " x " +
            std::to_string(shot.GetHeight()) + " window, " + std::to_string(share * 100) +
            "% of its pixels unchanged");
        // The panel fills the fixed-size window's width, and most of the picture shows.
        if (at.x != 0 || shot.GetWidth() != kPanelWidth || share < 0.6)
            return stop("the main window does not show the Background picture as its panel");
    }

    x.RequestClose(main);
    int status = 0;
    if (!WaitForExit(pid, 30, status)) return stop("the editor did not end after a close request");
    const std::string output = ReadAll(log);
    std::fputs(output.c_str(), stdout);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("the editor ended with status " + std::to_string(status));
    for (const char* report : {"Sanitizer", "runtime error:"})
        if (output.find(report) != std::string::npos)
            return Fail(std::string("the editor's output holds a sanitizer report (") + report +
                        ")");
    // What a user would read in the terminal: no log line of the editor's own, nor a GTK or
    // GObject complaint about its windows. (The ALSA line of a machine without sound, and the
    // accessibility bus's warning where no session bus runs, are the system's.)
    for (const char* complaint : {": Debug: ", ": Warning: ", ": Error: ", "Gtk-WARNING **",
                                  "-CRITICAL **", "GLib-GObject-WARNING **"})
        if (output.find(complaint) != std::string::npos)
            return Fail(std::string("the editor's output holds a complaint (") + complaint + ")");
    // A clean exit saves the preferences, every key of them.
    const std::string preferences = ReadAll(options.home + "/." + kAppTitle);
    if (preferences.find("StartupAction=") == std::string::npos)
        return Fail("the editor left no preferences file in " + options.home);
    Say("the editor exited cleanly");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "run") != 0)
        return Fail("usage: editor_driver run [options] -- <editor> [args]");
    CRunOptions options;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (option == "--named-controls") {
            options.namedControls = true;
            continue;
        }
        if (i + 1 >= argc) return Fail(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--home")
            options.home = value;
        else if (option == "--title")
            options.title = value;
        else if (option == "--template")
            options.templateName = value;
        else if (option == "--expect")
            options.expected.push_back(value);
        else if (option == "--screenshot")
            options.screenshot = value;
        else if (option == "--background")
            options.background = value;
        else if (option == "--timeout")
            options.timeout = std::atof(value.c_str());
        else
            return Fail("unknown option " + option);
    }
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    if (options.home.empty() || (options.title.empty() && options.templateName.empty()) ||
        options.command.empty())
        return Fail("run needs --home, --template or --title, and the editor's command after --");
    return Run(options);
}
