#pragma once

#include "templates/model/BulkBank.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"

// All 40 template memories of a Harmak (a bulk dump).
class CHarmakTemplateBank : public CBulkBankOf<CHarmakTemplate, 40> {};

// All 100 synthesizer patches of a Harmak (the patch librarian).
class CHarmakPatchBank : public CBulkBankOf<CHarmakPatch, 100> {};
