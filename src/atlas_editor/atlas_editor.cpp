#include "atlas_editor/atlas_editor.h"

#include <cstdint>
#include <string>

#include "atlas/atlas_file.h"
#include "atlas_editor/atlas_browser.h"
#include "program/program.h"
#include "records/ascii_case.h"
#include "records/town_codec.h"
#include "runs/atlas_index.h"
#include "runs/atlas_table.h"
#include "selection/town_data_entry.h"
#include "selection/world_town.h"
#include "ui/colours.h"
#include "ui/input_fields.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

enum AtlasChoice { kAdd = 1, kDelete = 2, kChange = 3, kView = 4, kBack = 5, kLookUp = 6 };

constexpr std::int16_t kLookUpMode = 6;

void BeginEditScreen(TextScreen& screen) { StartQuestionScreen(screen, 6); }

void ClosingPrompt(Program& p) {
  p.screen.Write("Press SPACE BAR to return to Atlas Menu...");
  WaitSpaceOrEsc(p);
}

// The edited values of the current place go into the town.
void CopyPlaceInto(const Program& p, Town& t) {
  SetTownSummerTime(t, p.Place.summerTime == 1 ? 1 : 0);
  SetTownLatitude(t, p.Place.latitude);
  SetTownLongitude(t, p.Place.longitude);
  SetTownRefLongitude(t, p.Place.refLongitude);
  SetTownHeight(t, p.Place.height);
}

TownDataOffer OfferOf(const Town& t) {
  TownDataOffer offer;
  const AngleOffer latitude = OfferAngle(TownLatitude(t), 90, 'N', 'S');
  const AngleOffer longitude = OfferAngle(TownLongitude(t), 180, 'E', 'W');
  const AngleOffer ref = OfferAngle(TownRefLongitude(t), 180, 'E', 'W');
  offer.latitudeDegrees = latitude.degrees;
  offer.latitudeMinutes = latitude.minutes;
  offer.latitudeLetter = latitude.letter;
  offer.longitudeDegrees = longitude.degrees;
  offer.longitudeMinutes = longitude.minutes;
  offer.longitudeLetter = longitude.letter;
  offer.refDegrees = ref.degrees;
  offer.refMinutes = ref.minutes;
  offer.refLetter = ref.letter;
  offer.height = TownHeight(t);
  offer.summerTime = TownSummerTime(t) == 1 ? EnterAnswers::kYes : EnterAnswers::kNo;
  return offer;
}

// Whether a town other than the one in `slot` has this name.
bool NameTakenByAnother(const Program& p, const std::string& name, int slot) {
  for (int other = 1; other <= p.AtlasCount; ++other) {
    if (other != slot && TownName(p.Atlas[other]) == name) return true;
  }
  return false;
}

// One text answer of the change screen: an empty answer keeps the stored
// text, which is written back where the answer was typed.
bool AskReplacement(Program& p, const char* prompt, std::string& stored) {
  TextScreen& s = p.screen;
  s.Write(prompt);
  const CursorPosition answerAt = s.Cursor();
  const std::string answer = UpperCaseText(ReadText(p, "", kTownNameCapacity));
  if (p.EscapeFlag == 1) return false;
  if (answer.empty()) {
    s.GotoXY(answerAt);
    s.WriteLn(stored);
  } else {
    stored = answer;
  }
  return true;
}

enum class ChangeOutcome { kChanged, kEscaped, kRefused };

ChangeOutcome ChangeOneTown(Program& p, int slot) {
  TextScreen& s = p.screen;
  Town& town = p.Atlas[slot];
  std::string name = TownName(town);
  if (!AskReplacement(p, "Enter new name of town ? ", name)) return ChangeOutcome::kEscaped;
  // Two towns of one name would make every lookup of it ambiguous.
  if (NameTakenByAnother(p, name, slot)) {
    s.WriteLn(kTownExistsMessage);
    p.EscapeFlag = 1;
    return ChangeOutcome::kRefused;
  }
  SetTownName(town, name);
  std::string country = TownCountry(town);
  if (!AskReplacement(p, "Which country is it in ? ", country)) return ChangeOutcome::kEscaped;
  SetTownCountry(town, country);
  const TownDataOffer offer = OfferOf(town);
  s.WriteLn();
  EnterTownData(p, offer);
  if (p.EscapeFlag == 1) return ChangeOutcome::kEscaped;
  CopyPlaceInto(p, town);
  return ChangeOutcome::kChanged;
}

}  // namespace

void AtlasMenuLoop(Program& p, std::int16_t mode) {
  int choice;
  do {
    choice = mode == kLookUpMode ? kLookUp : AtlasMenuBar(p);
    switch (choice) {
      case kAdd:
        LoadAtlas(p);
        AddTown(p);
        if (p.EscapeFlag == 0) SaveAtlas(p);
        break;
      case kDelete:
        LoadAtlas(p);
        DeleteTown(p);
        if (p.EscapeFlag == 0) SaveAtlas(p);
        break;
      case kChange:
        LoadAtlas(p);
        ChangeTown(p);
        if (p.EscapeFlag == 0) SaveAtlas(p);
        break;
      case kView:
        LoadAtlas(p);
        SortAtlasIndex(p);
        BrowseAtlas(p);
        break;
      case kLookUp:
        LoadAtlas(p);
        LoadPlaceFromAtlas(p, p.Place.name, p.Place);
        break;
      default:
        break;
    }
  } while (choice != kBack && choice != kLookUp);
}

void AddTown(Program& p) {
  TextScreen& s = p.screen;
  BeginEditScreen(p.screen);
  // The table has no slot for another town.
  if (p.AtlasCount >= kAtlasCapacity) {
    s.WriteLn("The atlas is full: it holds " + std::to_string(kAtlasCapacity) + " towns, the most it can.");
    s.WriteLn("Delete a town before adding another.");
    s.WriteLn();
    p.EscapeFlag = 1;
    ClosingPrompt(p);
    return;
  }
  Town& town = p.Atlas[p.AtlasCount + 1];
  s.Write("Name of town to be added: ");
  const std::string name = UpperCaseText(ReadText(p, "", kTownNameCapacity));
  if (p.EscapeFlag == 1) return;
  SetTownName(town, name);
  if (!name.empty() && !FindTown(p, name)) {
    s.Write("Which country is it in ? ");
    const std::string country = UpperCaseText(ReadText(p, "", kCountryNameCapacity));
    if (p.EscapeFlag == 1) return;
    SetTownCountry(town, country);
    s.WriteLn();
    // A town of the world gazetteer offers its values for ENTER; the atlas
    // keeps the meridian and summer answer given, not the zone.
    std::optional<TownDataOffer> found = FoundWorldTown(p, name);
    if (found) {
      found->zone.clear();
      s.WriteLn();
    }
    EnterTownData(p, found.value_or(TownDataOffer{}));
    if (p.EscapeFlag == 1) return;
    CopyPlaceInto(p, town);
    ++p.AtlasCount;
    s.WriteLn("Town will be added to database");
    s.WriteLn();
  } else {
    s.WriteLn();
    if (!name.empty()) {
      s.WriteLn(kTownExistsMessage);
      s.WriteLn();
    }
    p.EscapeFlag = 1;
  }
  ClosingPrompt(p);
}

void DeleteTown(Program& p) {
  TextScreen& s = p.screen;
  BeginEditScreen(p.screen);
  s.Write("Name of town you want to delete: ");
  const std::string name = UpperCaseText(ReadText(p, "", kTownNameCapacity));
  if (p.EscapeFlag == 1) return;
  s.WriteLn();
  bool deleted = false;
  // The last town fills the freed slot, and is looked at again there, so
  // that a duplicate of the name goes too and no other town is lost.
  int slot = 1;
  while (slot <= p.AtlasCount) {
    if (TownName(p.Atlas[slot]) != name) {
      ++slot;
      continue;
    }
    p.Atlas[slot] = p.Atlas[p.AtlasCount];
    --p.AtlasCount;
    s.WriteLn("Town will be deleted from database");
    deleted = true;
  }
  if (!deleted) {
    s.WriteLn("Town not found in database, please check spelling.");
    p.EscapeFlag = 1;
  }
  s.WriteLn();
  ClosingPrompt(p);
}

void ChangeTown(Program& p) {
  TextScreen& s = p.screen;
  BeginEditScreen(p.screen);
  s.Write("Name of town you want to alter: ");
  std::string name = ReadText(p, "", kTownNameCapacity);
  if (p.EscapeFlag == 1) return;
  s.WriteLn();
  name = UpperCaseText(name);
  bool found = false;
  for (int slot = 1; slot <= p.AtlasCount; ++slot) {
    if (TownName(p.Atlas[slot]) != name) continue;
    found = true;
    const ChangeOutcome outcome = ChangeOneTown(p, slot);
    if (outcome == ChangeOutcome::kEscaped) return;
    if (outcome == ChangeOutcome::kRefused) break;
  }
  if (!found) {
    s.WriteLn("Town not found in database, please check spelling.");
    p.EscapeFlag = 1;
  }
  s.WriteLn();
  ClosingPrompt(p);
}

}  // namespace mwq
