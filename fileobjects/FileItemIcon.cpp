#include "fileobjects/FileItem.h"

// Placeholder until icons are built.
plat::IconHandle FileItem::getIcon() { return plat::IconHandle(); }
