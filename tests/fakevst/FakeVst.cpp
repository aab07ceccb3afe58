// A fake VST plug-in for the examiner's tests, built once per variant (tests/fakevst/
// CMakeLists.txt names them): FAKEVST_VARIANT is the variant's name. Every dispatcher call is
// appended to the file named by HARMAK_FAKEVST_LOG as "opcode:index:value:opt;", written at once,
// so the log survives a crash or a kill of the examining child.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/VstAbi.h"

#ifndef FAKEVST_VARIANT
#error "FAKEVST_VARIANT names the variant"
#endif

namespace {

// Acts as a plug-in whose behaviour is chosen by its compiled-in variant name, which the branches
// below test through Is. Entry keeps the host's callback, fills g_record and returns it; the host
// then calls back through the record's dispatcher. Dispatcher logs each call before answering it,
// and the log needs no earlier setup. Entry has to run first, because Dispatcher calls g_host and
// hands out the strings LookAround gathered.
bool Is(const char* variant) { return std::strcmp(FAKEVST_VARIANT, variant) == 0; }

VstHostCallback g_host = nullptr;
VstEffectRecord g_record;
// Another record, of no plug-in the host examines.
VstEffectRecord g_foreignRecord;
// Set while eVstOpOpen runs, so the AsksHost effect name is just "Host " if it is asked for before
// the open.
std::string g_hostAnswer;
// What the Environment variant finds in its process when its entry runs.
std::string g_display;
std::string g_extraFds;
std::string g_stdin;
std::string g_stderr;

// readlink adds no terminating 0 and cuts a long target short, so the returned length sets the
// string's size. At most 255 bytes come back, and a failed read gives an empty string.
std::string LinkTarget(const char* link) {
    char target[256] = {};
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

// The findings leave the process as ordinary plug-in texts: the display as the vendor, the extra
// descriptors as the effect name, stdin and stderr as the names of parameters 0 and 1.
void LookAround() {
    g_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ? "display" : "no display";
    g_stdin = LinkTarget("/proc/self/fd/0");
    g_stderr = LinkTarget("/proc/self/fd/2");
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        // The descriptor opendir itself holds is skipped, or the scan would report its own handle
        // as an extra one.
        if (entry->d_name[0] == '.' || fd <= 2 || fd == dirfd(dir)) continue;
        g_extraFds += " " + std::to_string(fd) + "=" +
                      LinkTarget(("/proc/self/fd/" + std::to_string(fd)).c_str());
    }
    closedir(dir);
}

void Log(int32_t opcode, int32_t index, VstIntPtr value, float opt) {
    // -2 means not tried yet and -1 means no log, so the environment is read and the file opened
    // only on the first call.
    static int fd = -2;
    if (fd == -2) {
        const char* file = std::getenv("HARMAK_FAKEVST_LOG");
        fd = file ? open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd < 0) return;
    // The longest entry is 11 + 11 + 20 characters for the integers, about 12 for the float and 4
    // separators, so 96 bytes hold it uncut and length never exceeds the buffer.
    char entry[96];
    const int length = std::snprintf(entry, sizeof entry, "%d:%d:%lld:%g;", opcode, index,
                                     static_cast<long long>(value), static_cast<double>(opt));
    if (write(fd, entry, static_cast<size_t>(length)) < 0) return;
}

// Copies the terminating 0 too, with no bound: ptr must have room for text.size() + 1 bytes.
void Copy(void* ptr, const std::string& text) { std::memcpy(ptr, text.c_str(), text.size() + 1); }

// A text of 300 bytes and no terminating 0.
void CopyUnterminated(void* ptr, char c) { std::memset(ptr, c, 300); }

std::string ParamName(int32_t index) {
    if (Is("Instrument")) return index == 0 ? "Cutoff" : index == 1 ? "" : "Resonance";
    // Index 0 carries a lone 0xE9 byte, which is not valid UTF-8; the other name spells the same
    // letter as the UTF-8 pair C3 A9.
    if (Is("Latin1")) return index == 0 ? "Fr\xE9quence" : "R\xC3\xA9sonance";
    if (Is("HugeCounts")) return "P" + std::to_string(index);
    if (Is("Environment")) return index == 0 ? "stdin " + g_stdin : "stderr " + g_stderr;
    return "Level";
}

VstIntPtr Dispatcher(VstEffectRecord* effect, int32_t opcode, int32_t index, VstIntPtr value,
                     void* ptr, float opt) {
    Log(opcode, index, value, opt);
    switch (opcode) {
        case eVstOpGetInterfaceVersion:
            return Is("Version1") ? 1 : 2400;
        case eVstOpOpen:
            if (Is("Crash")) std::raise(SIGSEGV);
            if (Is("ExitInOpen")) std::exit(0);
            if (Is("Flood")) {
                const std::vector<char> chunk(65536, 'x');
                // 160 chunks of 65536 bytes make 10485760 bytes; if stdout is a pipe, the open
                // blocks until the reader drains it.
                for (int i = 0; i < 160; ++i) std::fwrite(chunk.data(), 1, chunk.size(), stdout);
                std::fflush(stdout);
            }
            if (Is("AsksHost")) {
                g_host(effect, eVstHostAskSampleRate, 0, 0, nullptr, 0.0f);
                g_host(effect, eVstHostAskBlockSize, 0, 0, nullptr, 0.0f);
                g_host(&g_foreignRecord, eVstHostAskSampleRate, 0, 0, nullptr, 0.0f);
                g_hostAnswer = std::to_string(g_host(effect, eVstHostVersion, 0, 0, nullptr, 0.0f));
            }
            return 0;
        case eVstOpSetSampleRate:
            // Asking again from inside the answer must not recurse.
            if (Is("AsksHost")) g_host(effect, eVstHostAskSampleRate, 0, 0, nullptr, 0.0f);
            return 0;
        case eVstOpGetVendor:
            if (Is("LongTexts"))
                CopyUnterminated(ptr, 'V');
            else if (Is("Environment"))
                Copy(ptr, g_display);
            else if (Is("Blanks"))
                Copy(ptr, " V  ");
            else
                Copy(ptr, "Fake Instruments");
            return 1;
        case eVstOpGetEffectName:
            if (Is("LongTexts"))
                CopyUnterminated(ptr, 'N');
            else if (Is("AsksHost"))
                Copy(ptr, "Host " + g_hostAnswer);
            else if (Is("Environment"))
                Copy(ptr, "fds" + g_extraFds);
            else if (Is("Blanks"))
                Copy(ptr, "  N ");
            else
                Copy(ptr, Is("EmptyName") ? "" : "Fake " FAKEVST_VARIANT);
            return 1;
        case eVstOpGetParamName:
            if (Is("LongTexts"))
                CopyUnterminated(ptr, 'P');
            else
                Copy(ptr, ParamName(index));
            return 0;
        case eVstOpGetParamLabel:
            Copy(ptr, "dB");
            return 0;
        case eVstOpGetParamDisplay:
            Copy(ptr, "0.0");
            return 0;
        default:
            return 0;
    }
}

// With FAKEVST_NO_ENTRY alone, no exported function calls this, hence the attribute.
[[maybe_unused]] VstEffectRecord* Entry(VstHostCallback host) {
    g_host = host;
    if (Is("Environment")) LookAround();
    // pause returns after a handled signal, so the loop goes back to sleep and the entry never
    // returns.
    if (Is("Hang"))
        for (;;) pause();
    if (Is("HostInEntry")) {
        // Before the record exists: a host that dispatches through it would crash.
        host(nullptr, eVstHostAskSampleRate, 0, 0, nullptr, 0.0f);
        host(nullptr, eVstHostAskBlockSize, 0, 0, nullptr, 0.0f);
    }
    if (Is("NullRecord")) return nullptr;
    g_record.magic = Is("WrongMagic") ? 0x50747356 : kVstMagic;
    g_record.dispatcher = &Dispatcher;
    g_record.flags = Is("Effect") ? 0x11 : 0x110;
    g_record.numOutputs = Is("Instrument") ? 2 : Is("HugeCounts") ? 1000000000 : 1;
    g_record.numParams = Is("Instrument")                    ? 3
                         : Is("Latin1") || Is("Environment") ? 2
                         : Is("HugeCounts")                  ? 1000000000
                                                             : 1;
    // Copied once the fields are set, so the two records differ only by address.
    g_foreignRecord = g_record;
    return &g_record;
}

}  // namespace

#if defined(FAKEVST_ENTRY_MAIN)
// The entry under the older symbol name only.
extern "C" __attribute__((visibility("default"))) VstEffectRecord* FakeMainEntry(
    VstHostCallback host) __asm__("main");
// The definition takes the symbol name "main" from the declaration above, which must therefore
// come first.
extern "C" VstEffectRecord* FakeMainEntry(VstHostCallback host) { return Entry(host); }
#elif !defined(FAKEVST_NO_ENTRY)
extern "C" __attribute__((visibility("default"))) VstEffectRecord* VSTPluginMain(
    VstHostCallback host) {
    return Entry(host);
}
#endif
