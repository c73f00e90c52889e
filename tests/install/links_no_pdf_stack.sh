#!/bin/sh
# The program itself loads none of the PDF stack at start: cairo,
# fontconfig, FreeType and what they bring (pixman, X11) come only with the
# PDF module, loaded when a PDF is drawn.
#   links_no_pdf_stack.sh PROGRAM
set -eu
libraries=$(ldd "$1") || { echo "ldd cannot read $1" >&2; exit 1; }
echo "$libraries" | grep -q 'libc\.so' || { echo "ldd lists no C library for $1:" >&2; echo "$libraries" >&2; exit 1; }
if echo "$libraries" | grep -E 'cairo|fontconfig|freetype|pixman|libX11'; then
  echo "$1 links the PDF stack itself" >&2
  exit 1
fi
