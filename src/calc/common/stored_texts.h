#pragma once

// Identity texts of the program, kept scrambled in the binary and decoded
// with DecodeScrambledText when a window shows them.

#include <QString>

namespace stored {

// Main window.
extern const char16_t kProgramTitle[];    // the program's name; also the main About title
extern const char16_t kProgramVersion[];  // the version line of the home page

// About windows.
extern const char16_t kCalculatorTitle[];
extern const char16_t kFrictionTitle[];
extern const char16_t kSeries[];
extern const char16_t kCopyright[];
extern const char16_t kFrictionCopyright[];
extern const char16_t kDesigner[];
extern const char16_t kDesignerTitle1[];
extern const char16_t kDesignerTitle2[];
extern const char16_t kOrganisation[];
extern const char16_t kOrganisationLink[];
extern const char16_t kWebCaption[];
extern const char16_t kWebAddress[];
extern const char16_t kMailCaption[];
extern const char16_t kMailAddress[];
extern const char16_t kMailTarget[];
extern const char16_t kUpdateCaption[];

// Update archives: plain, not scrambled.
extern const char16_t kUpdateTarget[];
extern const char16_t kFrictionUpdateTarget[];

// The plain text of a stored scrambled text.
QString Plain(const char16_t* scrambled);

}  // namespace stored
