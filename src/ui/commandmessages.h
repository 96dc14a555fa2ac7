#pragma once
// The message boxes of the window's commands as one table. The texts of the
// input boxes, the acceptance and a failed run live with their rules in the
// model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/services.h"

namespace veq::ui {

enum class CommandMessage : std::uint8_t {
  Cancelled,
  ConfirmExit,
  About,
  HelpContents,
  NoCalculator,
  NoOfZonesAccess,
  NoFileToSave,
  FileExists,    // %1: the file
  SaveFailed,    // %1: the file, %2: the reason
  SaveAsFailed,  // %1: the file, %2: the reason
  PrintFailed,   // %1: the printer's reason
  EraseSopSwpGrid,
  ErasePasGrid,
  ExportFailed,   // %1: the file, %2: the reason
  PictureFailed,  // %1: the file, %2: the reason
  LoadFailed,     // %1: the file, %2: the line and what is wrong, or the reason
  ReportFailed,   // %1: the file, %2: the reason
};

struct CommandMessageRow {
  CommandMessage id;
  std::string_view text;
  std::string_view title;  // empty: the application's name
  Buttons buttons;
  Icon icon;
  Answer defaultButton;
};

// Indexed by CommandMessage.
inline constexpr auto kCommandMessages = std::to_array<CommandMessageRow>({
    {CommandMessage::Cancelled, "You cancelled the dialog box!", "", Buttons::Ok, Icon::None, Answer::Ok},
    {CommandMessage::ConfirmExit, "Are you sure you want to exit Win VEQ?", "Exit Win VEQ", Buttons::YesNo,
     Icon::Critical, Answer::Yes},
    {CommandMessage::About, "Windows Veqmar\nVODIDU - Version 2.00", "About Win VEQ...", Buttons::Ok, Icon::Information,
     Answer::Ok},
    {CommandMessage::HelpContents, "Help not available in Version 2.00", "Help Content...", Buttons::Ok,
     Icon::Information, Answer::Ok},
    {CommandMessage::NoCalculator, "Cannot Load Calculator...", "", Buttons::Ok, Icon::None, Answer::Ok},
    {CommandMessage::NoOfZonesAccess, "Have access to the no. of zones text box? ", "No. Of Zones.", Buttons::YesNo,
     Icon::Question, Answer::Yes},
    {CommandMessage::NoFileToSave, "No files to save.", "Save", Buttons::Ok, Icon::Warning, Answer::Ok},
    // Asked whether or not the file exists: the name was chosen earlier.
    {CommandMessage::FileExists, "File %1 exists.  Continue?", "Save", Buttons::YesNo, Icon::Question, Answer::Yes},
    // A write failure names the file and the system's reason; it is not a cancel.
    {CommandMessage::SaveFailed, "The file %1 could not be saved: %2.", "Save", Buttons::Ok, Icon::Warning, Answer::Ok},
    {CommandMessage::SaveAsFailed, "The file %1 could not be saved: %2.", "Save Input As", Buttons::Ok, Icon::Warning,
     Answer::Ok},
    // The fixed sentence first, then what the printer said.
    {CommandMessage::PrintFailed, "The Workspace could not be printed.\n%1", "Print Workspace Error...", Buttons::Ok,
     Icon::Warning, Answer::Ok},
    {CommandMessage::EraseSopSwpGrid, "Are you sure you want to erase grid?", "SOP/SWP Grid Erase", Buttons::YesNo,
     Icon::Critical, Answer::Yes},
    {CommandMessage::ErasePasGrid, "Are you sure you want to erase grid?", "PAS Grid Erase", Buttons::YesNo,
     Icon::Critical, Answer::Yes},
    {CommandMessage::ExportFailed, "The results could not be written to %1: %2.", "Export Results Grid...", Buttons::Ok,
     Icon::Warning, Answer::Ok},
    {CommandMessage::PictureFailed, "The picture could not be written to %1: %2.", "Save Picture...", Buttons::Ok,
     Icon::Warning, Answer::Ok},
    // The window keeps what it had, so this is a warning, not an input error.
    {CommandMessage::LoadFailed, "The input data file %1 could not be loaded: %2", "Load Input Data File...",
     Buttons::Ok, Icon::Warning, Answer::Ok},
    {CommandMessage::ReportFailed, "The report could not be written to %1: %2.", "Print Results to File...",
     Buttons::Ok, Icon::Warning, Answer::Ok},
});

constexpr bool commandMessagesIndexed() {
  for (std::size_t i = 0; i < kCommandMessages.size(); ++i)
    if (static_cast<std::size_t>(kCommandMessages[i].id) != i) return false;
  return true;
}
static_assert(commandMessagesIndexed(), "the command message table is indexed by CommandMessage");

}  // namespace veq::ui
