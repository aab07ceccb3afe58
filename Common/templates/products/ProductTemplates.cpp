/*
 * Picks the template class for a device type and hands the caller sole ownership of the new
 * object.
 */
#include "templates/products/ProductTemplates.h"

#include "templates/products/brisca/BriscaTemplate.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/products/mordane/MordaneTemplate.h"

std::unique_ptr<CEditorTemplate> CreateProductTemplate(eDeviceType type) {
    switch (type) {
        case eBrisca:
            return std::make_unique<CBriscaTemplate>();
        case eBriscaFenn:
            return std::make_unique<CBriscaFennTemplate>();
        case eBriscaDune:
            return std::make_unique<CBriscaDuneTemplate>();
        case eHarmak:
            return std::make_unique<CHarmakTemplate>();
        case eMordane:
            return std::make_unique<CMordaneTemplate>();
        // Named instead of covered by a default label, so a compiler can warn when a new device
        // type has no case here; values outside the enumeration still reach the null return below.
        case eUnknownDevice:
            break;
    }
    return nullptr;
}
