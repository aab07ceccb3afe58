#pragma once

// The main window's menu ids. They are plain numbers below wxID_LOWEST, where neither wx's
// standard ids nor XRC's generated ones fall; About and Preferences use wx's own ids.
enum eMenuId : int {
    kMenuQuit = 2,
    kMenuOpen = 3,
    kMenuImportControls = 4,
    kMenuSave = 5,
    kMenuSaveAs = 6,
    kMenuExportSysEx = 7,
    kMenuClose = 8,
    kMenuNew = 10,
    kMenuNewFromSelection = 11,
    kMenuImportPluginNames = 12,
    kMenuRecentFiles = 13,
    kMenuRecentFile0 = 14,  // 14 + i for recent file i, i < 8
    kMenuRecentFileLast = 21,
    kMenuCut = 22,
    kMenuCopy = 23,
    kMenuPaste = 24,
    kMenuDelete = 25,
    kMenuUndo = 26,
    kMenuRedo = 27,
    kMenuEditSelection = 28,
    kMenuGetInfo = 29,
    kMenuSelectAll = 30,
    kMenuListen = 31,
    kMenuUpload = 32,
    kMenuMIDIDevices = 33,
    kMenuBulkDumps = 34,
    kMenuPatchLibrarian = 35,
    kMenuUpdateOS = 36,
    kMenuHelp = 37,
    kMenuWebsite = 38,
    kMenuOnlineSupport = 39,
    kMenuTemplateSettings = 40,
    kMenuMIDIGroups = 41,
    kMenuAudioFXSettings = 42,
    kMenuEnableZones = 43,
    kMenuEditZoneSubmenu = 44,
    kMenuEditZone0 = 45,  // 45 + zone, zone < 4
    kMenuEditZoneLast = 48,
    kMenuNoTemplates = 49,
    kMenuOpenTemplate0 = 49,  // 49 + i for open template i, i < kListedTemplates
    kMenuOpenTemplateLast = 113,
    kMenuViewInfo = 114,
    kMenuViewName = 115,
    kMenuViewMIDIChannel = 116,
    kMenuImportedControl0 = 118,  // the context menu's imported controls, up to 630
    kMenuImportedControlLast = 630,
};

// At most this many open templates are listed in the Template menu (ids 49 to 113); the rest
// are still reached by stepping through the open templates from the keyboard.
constexpr int kListedTemplates = kMenuOpenTemplateLast - kMenuOpenTemplate0 + 1;

// The one shared accelerator text of Redo.
constexpr const char* kRedoAccelerator = "Ctrl+Shift+Z";
