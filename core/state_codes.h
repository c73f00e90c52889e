#pragma once
// The state codes: the transition a module leaves in `StateCode` for the
// dispatcher and for the module entered next. A code names its source, its
// target and an action, upper-case words joined by hyphens; the dispatcher
// compares it whole. The empty code (and any code not routed) asks the
// dispatcher for the chosen analysis.

#include <array>
#include <string_view>

namespace amortix::state {

// Routed by the dispatcher.
inline constexpr std::string_view kOptInfoStart = "OPT-INFO-START";           // options: edit the loan
inline constexpr std::string_view kOptInfoEnd = "OPT-INFO-END";               // options: back to the final date
inline constexpr std::string_view kInfoCbc = "INFO-CBC";                      // loan screen: the balance calculator
inline constexpr std::string_view kCbcInfo = "CBC-INFO";                      // calculator: back to the loan screen
inline constexpr std::string_view kInfoDoneOptStart = "INFO-DONE-OPT-START";  // loan screen: on to the options
inline constexpr std::string_view kMenuOpt = "MENU-OPT";                      // customize F10, loan complete
inline constexpr std::string_view kMenuMainSave = "MENU-MAIN-SAVE";           // customize: save the settings
inline constexpr std::string_view kMenuInfoClr = "MENU-INFO-CLR";             // main menu: New Loan
inline constexpr std::string_view kMenuInfoMod = "MENU-INFO-MOD";             // main menu: Edit, or a file opened
inline constexpr std::string_view kMenuInfoStart = "MENU-INFO-START";         // customize F10, loan incomplete
inline constexpr std::string_view kInfoMenu = "INFO-MENU";                    // loan screen: back to the menu

// Read by the module entered next, not routed.
inline constexpr std::string_view kMainMenuSave = "MAIN-MENU-SAVE";  // settings saved: the customize menu again
inline constexpr std::string_view kMainMenuCust = "MAIN-MENU-CUST";  // settings save given up: the customize menu
inline constexpr std::string_view kMainOptStart = "MAIN-OPT-START";  // printed report done, or a printer failure
inline constexpr std::string_view kMainOptEnd = "MAIN-OPT-END";      // printed report stopped with Esc
inline constexpr std::string_view kMonOptStart = "MON-OPT-START";    // screen reports done
inline constexpr std::string_view kMonOptEnd = "MON-OPT-END";        // screen reports left backwards

// Every code the program sets.
inline constexpr std::array<std::string_view, 17> kAll = {
    kOptInfoStart, kOptInfoEnd,   kInfoCbc,     kCbcInfo,       kInfoDoneOptStart, kMenuOpt,
    kMenuMainSave, kMenuInfoClr,  kMenuInfoMod, kMenuInfoStart, kInfoMenu,         kMainMenuSave,
    kMainMenuCust, kMainOptStart, kMainOptEnd,  kMonOptStart,   kMonOptEnd,
};

}  // namespace amortix::state
