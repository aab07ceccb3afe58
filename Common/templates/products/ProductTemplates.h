#pragma once

#include <memory>

#include "templates/model/EditorTemplate.h"
#include "templates/sysex/EditorTypes.h"

// A new, default template of the given product, whichever edition runs: the reader of an image
// that another product's unit or file brought. None for eUnknownDevice or any other value.
std::unique_ptr<CEditorTemplate> CreateProductTemplate(eDeviceType type);
