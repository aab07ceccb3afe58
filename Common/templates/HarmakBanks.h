#pragma once

#include "templates/BulkBank.h"
#include "templates/HarmakPatch.h"
#include "templates/HarmakTemplate.h"

// All 40 template memories of a Harmak (a bulk dump).
class CHarmakTemplateBank : public CBulkBankOf<CHarmakTemplate, 40> {};

// All 100 synthesizer patches of a Harmak (the patch librarian).
class CHarmakPatchBank : public CBulkBankOf<CHarmakPatch, 100> {};
