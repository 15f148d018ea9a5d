// The singleton bases are templates; this unit anchors the core library.
#include "core/singleton.h"
