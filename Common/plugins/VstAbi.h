#pragma once

// Our own description of the part of the VST 2 plug-in interface the examiner uses: the entry
// point, the first fields of the record a plug-in returns, and the operation codes the
// examination sends and answers. Only what is read is declared: a plug-in's record goes on past
// the flags, so nothing but the test plug-ins ever makes one of these.

#include <cstddef>
#include <cstdint>

using VstIntPtr = std::intptr_t;

struct VstEffectRecord;

// The plug-in's dispatcher and the host callback have the same shape.
using VstDispatcher = VstIntPtr (*)(VstEffectRecord* effect, int32_t opcode, int32_t index,
                                    VstIntPtr value, void* ptr, float opt);
using VstHostCallback = VstDispatcher;
// The exported entry: called once with the host callback, returns the plug-in's record.
using VstEntry = VstEffectRecord* (*)(VstHostCallback host);

// The four bytes "VstP" read as a big-endian number.
constexpr int32_t kVstMagic = 0x56737450;
// Set in the record's flags by an instrument (a synthesizer rather than an effect).
constexpr int32_t kVstFlagInstrument = 1 << 8;

// Requests the host sends to the plug-in's dispatcher.
enum eVstPluginOp : int32_t {
    eVstOpOpen = 0,
    eVstOpClose = 1,
    eVstOpGetParamLabel = 6,
    eVstOpGetParamDisplay = 7,
    eVstOpGetParamName = 8,
    eVstOpSetSampleRate = 10,
    eVstOpSetBlockSize = 11,
    eVstOpMainsChanged = 12,
    eVstOpConnectOutput = 32,
    eVstOpSetBlockSizeAndSampleRate = 43,
    eVstOpGetEffectName = 45,
    eVstOpGetVendor = 47,
    eVstOpGetInterfaceVersion = 58,
};

// Requests the plug-in sends to the host callback.
enum eVstHostOp : int32_t {
    eVstHostVersion = 1,
    eVstHostAskSampleRate = 16,
    eVstHostAskBlockSize = 17,
};

// The head of the effect record, in field order with the platform's natural alignment.
struct VstEffectRecord {
    int32_t magic;
    VstDispatcher dispatcher;
    void* unusedFunctions[3];
    int32_t unused1;
    int32_t numParams;
    int32_t unused2;
    int32_t numOutputs;
    int32_t flags;
};

// The record is laid out by the plug-in's compiler, not ours: these offsets are the interface.
#if INTPTR_MAX == INT64_MAX
static_assert(offsetof(VstEffectRecord, magic) == 0);
static_assert(offsetof(VstEffectRecord, dispatcher) == 8);
static_assert(offsetof(VstEffectRecord, numParams) == 44);
static_assert(offsetof(VstEffectRecord, numOutputs) == 52);
static_assert(offsetof(VstEffectRecord, flags) == 56);
#elif INTPTR_MAX == INT32_MAX
static_assert(offsetof(VstEffectRecord, magic) == 0);
static_assert(offsetof(VstEffectRecord, dispatcher) == 4);
static_assert(offsetof(VstEffectRecord, numParams) == 24);
static_assert(offsetof(VstEffectRecord, numOutputs) == 32);
static_assert(offsetof(VstEffectRecord, flags) == 36);
#else
#error "the plug-in record layout is known for 32-bit and 64-bit pointers only"
#endif
