#pragma once
// `amortix render [-o OUT.pdf|-] [IN.PRN|-]`: a printer stream rendered as a PDF.

#include <iostream>

namespace amortix {

class CommandLine;

// Registers `render`; its failure line goes to `err`.
void AddRenderCommand(CommandLine& commandLine, std::ostream& err = std::cerr);

}  // namespace amortix
