#include "Tavro/Platform/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace tavro::FontConfiguration {

void load()
{
    // A configuration that cannot be read is fontconfig's to report; Qt's font database asks for it
    // again and falls back as it would have.
    FcInit();
}

} // namespace tavro::FontConfiguration
