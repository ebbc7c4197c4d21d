#pragma once

// The board's raw-field scope ("kalith_internal"). The tile fields `_col`,
// `_row`, `_type` and `_isCommonGem` and the model's grid `_tiles` are public
// for speed, marked with this name where they are declared, but only the
// board model, the tile classes and the minimum-match check read them;
// everything else goes through the accessors (`col()`, `row()`, `type()`,
// `isCommonGem()`, `tiles()`).
