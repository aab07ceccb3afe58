// The examining child: loads one plug-in into this process and reports what it says. Whatever
// the plug-in does here (crash, hang, exit, flood the output) ends only this process.

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugins/PluginExamination.h"
#include "plugins/VstAbi.h"

namespace {

// What the examination tells a plug-in about the audio it would get.
constexpr float kSampleRate = 44100.0f;
constexpr VstIntPtr kBlockSize = 512;
// The host interface version the callback reports.
constexpr VstIntPtr kHostVersion = 2300;

// A text buffer far larger than any text of the interface, so a plug-in that writes past the
// length it should keep to still writes into our buffer; only its first kMaxPluginTextBytes bytes
// are read.
constexpr size_t kTextBufferBytes = 1024;

// The record under examination: set once its magic was checked. The host callback serves only
// this record, and never while it is already serving a request (a plug-in that asks again from
// inside the dispatcher call would otherwise recurse without end). Plug-ins may call from their
// own threads, hence atomics.
std::atomic<VstEffectRecord*> g_examined{nullptr};
std::atomic<bool> g_serving{false};

VstIntPtr Dispatch(VstEffectRecord* effect, int32_t opcode, int32_t index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

VstIntPtr HostCallback(VstEffectRecord* effect, int32_t opcode, int32_t, VstIntPtr, void*, float) {
    switch (opcode) {
        case eVstHostVersion:
            // Also asked from inside the entry, with no record yet: plug-ins refuse to load for a
            // host that answers 0.
            return kHostVersion;
        case eVstHostAskSampleRate:
        case eVstHostAskBlockSize: {
            if (!effect || effect != g_examined.load()) return 0;
            if (g_serving.exchange(true)) return 0;
            if (opcode == eVstHostAskSampleRate)
                Dispatch(effect, eVstOpSetSampleRate, 0, 0, nullptr, kSampleRate);
            else
                Dispatch(effect, eVstOpSetBlockSize, 0, kBlockSize);
            g_serving = false;
            return 0;
        }
        default:
            return 0;
    }
}

// A text the plug-in writes: into a zero-filled buffer whose last byte is forced to 0 afterwards,
// read up to its first 0 but never beyond kMaxPluginTextBytes.
std::string AskText(VstEffectRecord* effect, int32_t opcode, int32_t index = 0) {
    char buffer[kTextBufferBytes] = {};
    Dispatch(effect, opcode, index, 0, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return std::string(buffer, strnlen(buffer, kMaxPluginTextBytes));
}

void WriteEscaped(std::FILE* out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '\t':
                std::fputs("\\t", out);
                break;
            case '\n':
                std::fputs("\\n", out);
                break;
            case '\\':
                std::fputs("\\\\", out);
                break;
            default:
                std::fputc(c, out);
        }
    }
    std::fputc('\n', out);
}

// A count from the plug-in's record, kept within [0, limit]: a broken record must not make the
// examination loop for billions of calls.
int32_t Clamp(int32_t count, int32_t limit) { return std::clamp<int32_t>(count, 0, limit); }

}  // namespace

int ExaminePluginHere(const char* path, std::FILE* out) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) return kExamineExitSkipped;
    void* symbol = dlsym(library, "VSTPluginMain");
    if (!symbol) symbol = dlsym(library, "main");
    if (!symbol) {
        // Nothing of the plug-in has run yet, so unloading is safe.
        dlclose(library);
        return kExamineExitSkipped;
    }
    // From here on the library is never unloaded: its entry may have started threads.
    auto entry = reinterpret_cast<VstEntry>(symbol);
    VstEffectRecord* effect = entry(&HostCallback);
    if (!effect || effect->magic != kVstMagic) return kExamineExitSkipped;
    g_examined = effect;

    if (Dispatch(effect, eVstOpGetInterfaceVersion) <= 1 ||
        (effect->flags & kVstFlagInstrument) == 0) {
        Dispatch(effect, eVstOpClose);
        return kExamineExitSkipped;
    }

    Dispatch(effect, eVstOpOpen);
    // Suspended: the examination never asks for audio.
    Dispatch(effect, eVstOpMainsChanged, 0, 0);
    Dispatch(effect, eVstOpSetBlockSizeAndSampleRate, 0, kBlockSize, nullptr, kSampleRate);
    const int32_t outputs = Clamp(effect->numOutputs, kMaxPluginOutputs);
    for (int32_t i = 0; i < outputs; ++i) Dispatch(effect, eVstOpConnectOutput, i, 1);

    const std::string vendor = AskText(effect, eVstOpGetVendor);
    std::fputs("vendor\t", out);
    WriteEscaped(out, vendor);
    const std::string name = AskText(effect, eVstOpGetEffectName);
    std::fputs("name\t", out);
    WriteEscaped(out, name);
    const int32_t params = Clamp(effect->numParams, kMaxPluginParams);
    for (int32_t i = 0; i < params; ++i) {
        const std::string paramName = AskText(effect, eVstOpGetParamName, i);
        std::fprintf(out, "param\t%d\t", static_cast<int>(i));
        WriteEscaped(out, paramName);
        // The label and the display text are asked too, though not used.
        AskText(effect, eVstOpGetParamLabel, i);
        AskText(effect, eVstOpGetParamDisplay, i);
    }
    Dispatch(effect, eVstOpClose);
    return kExamineExitInstrument;
}

void RunExaminePluginSwitch(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], kExaminePluginSwitch) != 0) return;
    const int code = ExaminePluginHere(argv[2], stdout);
    std::fflush(stdout);
    _exit(code);
}
