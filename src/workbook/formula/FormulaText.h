// Writes a formula's tokens out as a text in A1 style.
#pragma once

#include "workbook/formula/Tokens.h"

namespace mirvala {

/// Begins with "=". Brackets appear only where the author typed them; blanks and "$" marks are dropped.
QString formulaText(TokenReader tokens);

} // namespace mirvala
