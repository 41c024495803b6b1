// The generated table of built-in resources, ended by an entry with a null type.
#pragma once

#include "platform/embed/resources.h"

namespace rt {
extern const ResourceEntry kResources[];
}
