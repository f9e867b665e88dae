#pragma once

#include "draw/glyphcache.h"

namespace kavelo {

// What drawing keeps from one banner to the next, owned by whoever draws many:
// the glyphs rendered so far. The bitmap holds pixels only.
class FontContext {
public:
    GlyphCache &glyphCache() { return glyphs; }

private:
    GlyphCache glyphs;
};

} // namespace kavelo
