#pragma once
// What a screen cell shows on a terminal that cannot show Unicode: printable
// ASCII as it is, box lines as - = | +, blocks and arrows as the nearest
// ASCII mark, accented letters as their base letter, anything else '?'.

namespace amortix {

char AsciiFallback(unsigned char code);

}  // namespace amortix
