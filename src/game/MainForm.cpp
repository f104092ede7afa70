// SPDX-License-Identifier: MIT
#include "MainForm.h"

#include <cstdio>
#include <cstring>

#include "components/KelBtSimple.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "components/ScrollingList.h"
#include "framework/Application.h"
#include "framework/Cp1252.h"
#include "framework/Display.h"
#include "framework/SettingsStore.h"
#include "game/model/ScoreFile.h"

namespace qv {

namespace {

constexpr const char* kSettingsKey = "Software\\Quorvastel\\Sudoku";
constexpr TColor kPanelGround = RGB(138, 150, 244);
// The new-game panel's grey, also its fields' ground (10000021 in the layout).
constexpr TColor kNewGameGrey = RGB(149, 150, 152);
// The high-score list's frame, as the layout stores it.
constexpr TColor kListBorder = static_cast<TColor>(-65794);

// Hit bands of the board picture: a coordinate must lie strictly between.
constexpr int kColumnAbove[9] = {52, 117, 182, 274, 339, 404, 496, 561, 626};
constexpr int kColumnBelow[9] = {112, 177, 242, 334, 399, 464, 556, 621, 686};
constexpr int kRowAbove[9] = {34, 99, 163, 256, 321, 386, 478, 542, 608};
constexpr int kRowBelow[9] = {93, 158, 223, 316, 381, 446, 538, 602, 668};

constexpr int kSlotColumnOffset[3] = {53, 118, 182};
constexpr int kBoxColumnOffset[3] = {0, 221, 445};
constexpr int kSlotRowOffset[3] = {34, 100, 165};
constexpr int kBoxRowOffset[3] = {0, 224, 448};

std::string Format(const char* fmt, int v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// A table number nobody chose: the one the new-game panel proposes.
int TableFromClock() {
    TTimeOfDay t = Application->Backend().TimeOfDay();
    return t.Hour * t.Minute * t.Second * t.Hundredths;
}

TGameText ReasonText(TScoreFault fault) {
    switch (fault) {
        case TScoreFault::DiskFull:
            return TGameText::ReasonDiskFull;
        case TScoreFault::QuotaUsedUp:
            return TGameText::ReasonQuotaUsedUp;
        case TScoreFault::ReadOnlyDisk:
            return TGameText::ReasonReadOnlyDisk;
        case TScoreFault::FolderNotWritable:
            return TGameText::ReasonFolderNotWritable;
        case TScoreFault::FileNotWritable:
            return TGameText::ReasonFileNotWritable;
        case TScoreFault::FolderInTheWay:
            return TGameText::ReasonFolderInTheWay;
        case TScoreFault::NotAFile:
            return TGameText::ReasonNotAFile;
        case TScoreFault::FolderMissing:
            return TGameText::ReasonFolderMissing;
        case TScoreFault::FileTooLarge:
            return TGameText::ReasonFileTooLarge;
        case TScoreFault::DiskError:
            return TGameText::ReasonDiskError;
        case TScoreFault::None:
        case TScoreFault::Other:
            break;
    }
    return TGameText::ReasonOther;
}

}  // namespace

TForm1::TForm1(TComponent* owner, const TGameAssets& assets, TWindowMode windowMode, TLanguage language)
    : TForm(owner), Language(language), Game(*this), WindowModes(*this, windowMode) {
    // 1. The window and its components.
    SetName("Form1");
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 1016, 704);
    SetColor(kPanelGround);
    SetKeyPreview(true);
    // Wherever the screen is not switched, the picture fills what it has.
    SetPictureFit(TPictureFit::ScaleToFit);

    // The board and the status panel.
    Image1 = Place<TImage>(this, "Image1", 0, 0, 710, 768);
    Image8 = Place<TImage>(this, "Image8", 710, 0, 314, 768);
    KelSudoku1 = Place<KelSudoku>(this, "KelSudoku1", 338, 99, 60, 60);
    Bt_NewGame = MakeButton(this, "Bt_NewGame", 716, 96, 272, 58, assets.NewGame, assets.NewGameHot);
    Image2 = Place<TImage>(this, "Image2", 713, 160, 104, 39);
    ImageSecondi = Place<TImage>(this, "ImageSecondi", 824, 160, 169, 39);
    Image3 = Place<TImage>(this, "Image3", 713, 202, 168, 39);
    ImageMancanti = Place<TImage>(this, "ImageMancanti", 888, 202, 105, 39);
    Image4 = Place<TImage>(this, "Image4", 713, 244, 120, 39);
    ImageErrori = Place<TImage>(this, "ImageErrori", 840, 244, 57, 39);
    Bt_Check = MakeButton(this, "Bt_Check", 904, 248, 76, 33, assets.Check, assets.CheckHot);
    Led1 = Place<TImage>(this, "Led1", 984, 248, 11, 10);
    Led2 = Place<TImage>(this, "Led2", 984, 260, 11, 10);
    Led3 = Place<TImage>(this, "Led3", 984, 272, 11, 10);
    Image5 = Place<TImage>(this, "Image5", 713, 286, 120, 39);
    ImageLivello = Place<TImage>(this, "ImageLivello", 840, 284, 57, 39);
    Bt_Hint = MakeButton(this, "Bt_Hint", 904, 288, 76, 33, assets.Hint, assets.HintHot);
    Led4 = Place<TImage>(this, "Led4", 984, 288, 11, 10);
    Led5 = Place<TImage>(this, "Led5", 984, 300, 11, 10);
    Led6 = Place<TImage>(this, "Led6", 984, 312, 11, 10);
    Image6 = Place<TImage>(this, "Image6", 713, 328, 120, 39);
    ImageTabella = Place<TImage>(this, "ImageTabella", 840, 328, 89, 39);
    Label1 = Place<TLabel>(this, "Label1", 736, 408, 225, 33);
    ScrollingList1 = Place<TScrollingList>(this, "ScrollingList1", 736, 432, 225, 232);
    Image7 = Place<TImage>(this, "Image7", 41, 690, 280, 39);

    // The new-game panel over the board.
    Panel1 = Place<TPanel>(this, "Panel1", 32, 16, 671, 673);
    Image9 = Place<TImage>(Panel1, "Image9", 0, 0, 671, 673);
    ImageAlfabetoGrigio =
        Place<TImage>(Panel1, "ImageAlfabetoGrigio", 597, 568, assets.Capitals.Width(), assets.Capitals.Height());
    // The fields draw their text from this strip, so it holds its picture first.
    ImageAlfabetoGrigio->SetPicture(assets.Capitals);
    ImageAlfabetoGrigio->SetVisible(false);
    NomeGiocatore = MakeField("NomeGiocatore", 208, 48, 433, GameText(TGameText::PlayerField));
    NumeroTabella = MakeField("NumeroTabella", 208, 96, 257, "000000");
    NumeroLivello = MakeField("NumeroLivello", 208, 144, 41, "1");
    KelEditorGraph1 = MakeField("KelEditorGraph1", 224, 280, 260, GameText(TGameText::PlayerStats));
    KelEditorGraph2 = MakeField("KelEditorGraph2", 48, 352, 177, GameText(TGameText::Played));
    KelEditorGraph3 = MakeField("KelEditorGraph3", 48, 400, 177, GameText(TGameText::Success));
    KelEditorGraph4 = MakeField("KelEditorGraph4", 48, 448, 265, GameText(TGameText::Percentage));
    Stat1 = MakeField("Stat1", 328, 352, 129, "00001");
    Stat2 = MakeField("Stat2", 328, 400, 129, "00001");
    Stat3 = MakeField("Stat3", 328, 448, 129, "01%");
    OkNew = MakeButton(Panel1, "OkNew", 576, 616, 76, 33, assets.Ok, assets.OkHot);

    // Pictures and looks.
    Image1->SetPicture(assets.Board);
    // The cells anything else draws on (the keyboard's cursor), DrawBoard
    // stamps again the next time.
    Image1->Picture().OnChange = [this, repaint = std::move(Image1->Picture().OnChange)](const TRect& area) {
        ForgetStamps(area);
        repaint(area);
    };
    Image8->SetPicture(assets.Panel);
    for (TImage* led : {Led1, Led2, Led3, Led4, Led5, Led6}) led->SetPicture(assets.Led);
    KelSudoku1->SetVisible(false);
    KelSudoku1->SetImmagine0(assets.Cell);
    KelSudoku1->SetImmaginiBlu(assets.DigitsBlue);
    KelSudoku1->SetImmaginiRosse(assets.DigitsRed);
    KelSudoku1->SetImmaginiVerdi(assets.DigitsGreen);
    KelSudoku1->SetAlfabeto(assets.Alphabet);
    KelSudoku1->SetAlfabetoScritta(TBitmap(assets.Alphabet.Width(), assets.Alphabet.Height()));
    KelSudoku1->SetValore(6);
    KelSudoku1->SetStato(TCellState::Open);
    KelSudoku1->SetSpazio(102);
    KelSudoku1->SetTesto(GameText(TGameText::Time));
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetTransparent(true);
    Label1->Font().SetName("Verdana");
    Label1->Font().SetHeight(-21);
    Label1->Font().SetStyle(fsBold);
    Label1->Font().SetColor(clYellow);
    Label1->SetCaption(GameText(TGameText::HighScores));
    TFont listFont;
    listFont.SetName("Verdana");
    listFont.SetHeight(-13);
    listFont.SetStyle(fsBold);
    listFont.SetColor(clWhite);
    ScrollingList1->SetCreditsFont(listFont);
    ScrollingList1->SetBackgroundColor(clBlack);
    ScrollingList1->SetBorderColor(kListBorder);
    ScrollingList1->SetAnimate(false);
    ScrollingList1->SetInterval(50);
    ScrollingList1->SetShowBorder(true);
    ScrollingList1->SetCredits({" "});
    Panel1->SetBevelOuter(TPanelBevel::bvNone);
    Panel1->SetColor(kNewGameGrey);
    Panel1->SetVisible(false);
    Image9->SetPicture(assets.NewGamePanel);
    // Seven digits keep every record in its fixed layout.
    NumeroTabella->SetMaxLength(7);

    // Events.
    Image1->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Bt_NewGame->OnClick = [this](TComponent* s) { Bt_NewGameClick(s); };
    Bt_Check->OnClick = [this](TComponent* s) { Bt_CheckClick(s); };
    Bt_Hint->OnClick = [this](TComponent* s) { Bt_HintClick(s); };
    OkNew->OnClick = [this](TComponent* s) { OkNewClick(s); };
    Image7->OnDblClick = [this](TComponent* s) { Image7DblClick(s); };
    OnCloseQuery = [this](TComponent* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TComponent* s, TCloseAction& action) { FormClose(s, action); };

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(100);
    Timer1->OnTimer = [this](TComponent* s) { Timer1Timer(s); };
    Timer1->SetEnabled(true);
    Timer2 = new TTimer(this);
    Timer2->SetName("Timer2");
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1000);
    Timer2->OnTimer = [this](TComponent* s) { Timer2Timer(s); };
    // Above the board and the new-game panel: the pause panel and the note pad.
    Tools.Place(assets);

    // 2. Settings, 3. display (switched, unless in a window), then the
    // labels in the table's language and the first generation (which only
    // resets).
    ReadSettings();
    WindowModes.Start();
    Game.Prepare();
}

TForm1::~TForm1() = default;

KelEditorGraph* TForm1::MakeField(const char* name, int left, int top, int width, const char* caption) {
    auto* field = Place<KelEditorGraph>(Panel1, name, left, top, width, 35);
    field->SetBaseAlfabeto(ImageAlfabetoGrigio);
    field->SetColoreSfondo(kNewGameGrey);
    field->SetCaption(caption);
    return field;
}

KelBtSimple* TForm1::MakeButton(TWinControl* parent, const char* name, int left, int top, int width, int height,
                                const TBitmap& normal, const TBitmap& active) {
    auto* button = Place<KelBtSimple>(parent, name, left, top, width, height);
    button->SetImg_Normale(normal);
    button->SetImg_Attivo(active);
    return button;
}

const char* TForm1::GameText(TGameText text) const { return qv::GameText(text, Language); }

// ---------------------------------------------------------------- drawing

TPoint TForm1::CellOrigin(int box, int slot) {
    TRowCol at = RowColFromBoxSlot(box, slot);
    int row = at.Row - 1, col = at.Col - 1;
    return {kSlotColumnOffset[col % 3] + kBoxColumnOffset[col / 3], kSlotRowOffset[row % 3] + kBoxRowOffset[row / 3]};
}

void TForm1::DrawBoard() {
    TCanvas& canvas = Image1->Picture().Canvas();
    const TBoard& board = Game.Board();
    // The digit under the keyboard's cursor shows wherever it stands.
    const int sameDigit = Keyboard.FramedDigit();
    const TBoxSlot framed = BoxSlotFromRowCol(Keyboard.CursorCell().Row, Keyboard.CursorCell().Col);
    for (int box = 1; box <= 9; ++box)
        for (int slot = 1; slot <= 9; ++slot) {
            const TBoardCell& cell = board[box][slot];
            const TCellLook look = Tools.Look(box, slot, sameDigit, framed);
            // A cell the picture shows as it is already is not stamped
            // again: only what changed is repainted and put on the screen.
            TCellLook& shown = FStamped[box][slot];
            if (FStampedKnown[box][slot] && shown == look) continue;
            KelSudoku1->SetStato(cell.State);
            KelSudoku1->SetValore(cell.Value);
            TPoint p = CellOrigin(box, slot);
            // Stamping marks the cell unknown (ForgetStamps); it is known
            // again from here.
            KelSudoku1->CopiaImmagine(canvas, p.X, p.Y);
            Tools.DrawOver(Image1->Picture(), p, look);
            shown = look;
            FStampedKnown[box][slot] = true;
        }
    // Drawn over its cell, which the next pass therefore stamps again.
    Keyboard.DrawCursor(canvas);
    Tools.BoardDrawn();
}

void TForm1::ForgetStamps(const TRect& area) {
    for (int box = 1; box <= 9; ++box)
        for (int slot = 1; slot <= 9; ++slot) {
            const TPoint p = CellOrigin(box, slot);
            if (!Bounds(p.X, p.Y, KelSudoku::CellSize, KelSudoku::CellSize).Intersect(area).IsEmpty())
                FStampedKnown[box][slot] = false;
        }
}

void TForm1::RenderLabel(TImage* image, const std::string& text) {
    KelSudoku1->SetTesto(text);
    int width = KelSudoku1->Spazio();
    image->Picture().SetSize(width, 39);
    image->SetWidth(width);
    KelSudoku1->CopiaImmagineScritta(image->Picture().Canvas());
}

void TForm1::ResetLabels() {
    const std::pair<TImage*, TGameText> captions[] = {{Image2, TGameText::Time},
                                                      {Image3, TGameText::Numbers},
                                                      {Image4, TGameText::Errors},
                                                      {Image5, TGameText::Level},
                                                      {Image6, TGameText::Table}};
    for (auto [image, text] : captions) RenderLabel(image, GameText(text));
    RenderLabel(Image7, std::string(GameText(TGameText::PlayerLabel)) + " " + Game.PlayerName());
}

void TForm1::ClearBoardAndLabels() { Game.ClearBoard(); }

void TForm1::ShowStatus(TStatusText which, const std::string& text) {
    TImage* images[] = {ImageSecondi, ImageMancanti, ImageErrori, ImageLivello, ImageTabella};
    RenderLabel(images[static_cast<int>(which)], text);
}

void TForm1::ShowLeds(TImage* a, TImage* b, TImage* c, int count) {
    bool valid = count >= 1 && count <= 3;
    a->SetVisible(valid && count >= 1);
    b->SetVisible(valid && count >= 2);
    c->SetVisible(valid && count >= 3);
}

void TForm1::ShowAids(int checksLeft, int hintsLeft) {
    ShowLeds(Led1, Led2, Led3, checksLeft);
    ShowLeds(Led4, Led5, Led6, hintsLeft);
}

void TForm1::GenerationFailed() {
    if (Application)
        Application->MessageBox(GameText(TGameText::GenerationError), GameText(TGameText::GenerationErrorCaption),
                                MB_OK | MB_ICONERROR);
}

std::string TForm1::RecordNotStoredText(const TScoreWriteResult& result, TLanguage language) {
    const TGameText reason = ReasonText(result.Fault);
    std::string text = qv::GameText(TGameText::RecordNotStored, language);
    // The file's name comes from the system as UTF-8; texts here are Windows-1252.
    text += "\n" + Utf8ToCp1252(result.Path) + "\n";
    text += qv::GameText(TGameText::RecordNotStoredBecause, language);
    text += ' ';
    text += qv::GameText(reason, language);
    if (reason == TGameText::ReasonOther) {
        text += ' ';
        text += result.Error ? std::strerror(result.Error) : "?";
    }
    return text + ".";
}

void TForm1::TellRecordNotStored(const TScoreWriteResult& result) {
    if (!Application || Application->SessionEnding()) return;
    FTellingRecordLost = true;
    Application->MessageBox(RecordNotStoredText(result, Language), GameText(TGameText::RecordNotStoredCaption),
                            MB_OK | MB_ICONERROR, [this](int) {
                                FTellingRecordLost = false;
                                if (!FCloseWhenTold) return;
                                FCloseWhenTold = false;
                                Close();
                            });
}

void TForm1::ShowHighScores() {
    auto keys = ReadHighScoreKeys(Game.ScoreFile(), Game.Level()).value_or(std::vector<std::string>{});
    const TFont& font = ScrollingList1->CreditsFont();
    ScrollingList1->SetCredits(BuildHighScoreRows(keys, [&](std::string_view s) { return font.TextWidth(s); }));
    ScrollingList1->Repaint();
}

// ---------------------------------------------------------------- events

TBoxSlot TForm1::HitTestCell(int x, int y) {
    int column = 0, row = 0;
    for (int i = 0; i < 9; ++i) {
        if (x > kColumnAbove[i] && x < kColumnBelow[i]) column = i + 1;
        if (y > kRowAbove[i] && y < kRowBelow[i]) row = i + 1;
    }
    if (!column || !row) return {0, 0};
    return BoxSlotFromRowCol(row, column);
}

void TForm1::Image1MouseDown(TComponent*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    Keyboard.BoardPressed();
    TBoxSlot at = HitTestCell(X, Y);
    if (!at.Box) return;
    // The middle button, or the left one with Ctrl where there is no middle
    // one, opens the note pad over an empty cell.
    if (Button == TMouseButton::mbMiddle || (Button == TMouseButton::mbLeft && (Shift & ssCtrl))) {
        Tools.OpenPad(at);
        return;
    }
    Game.Click(at.Box, at.Slot, Button == TMouseButton::mbLeft ? TCellStep::Up : TCellStep::Down);
}

void TForm1::KeyDown(int& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key) FormKeyDown(this, key, shift);
}

void TForm1::FormKeyDown(TComponent*, int& Key, TShiftState Shift) {
    if (Key == VK_F11) {
        Key = 0;
        WindowModes.Toggle();
        return;
    }
    if (Keyboard.KeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TForm1::Timer1Timer(TComponent*) {
    // A window on its way out, waiting only for the player to read why a
    // record was lost, starts no new game meanwhile.
    if (Panel1->Visible() || FCloseWhenTold) return;
    Timer2->SetEnabled(false);
    Game.Tick();
}

void TForm1::Bt_CheckClick(TComponent*) { Game.Check(); }

void TForm1::Bt_HintClick(TComponent*) { Game.Hint(); }

void TForm1::Bt_NewGameClick(TComponent*) { NewGame(nullptr); }

void TForm1::NewGame(std::function<void()> opened) {
    auto open = [this, opened = std::move(opened)] {
        // The panel cuts a win's colour show short: a record it failed to
        // store is told now.
        Game.TellStoreFailure();
        ShowNewGamePanel();
        if (opened) opened();
    };
    if (!Game.Running()) {
        open();
        return;
    }
    AskLeavingGame([this, open = std::move(open)] {
        if (Game.Running()) Game.Abandon();
        open();
    });
}

void TForm1::ShowNewGamePanel() {
    NomeGiocatore->SetCaption(Game.PlayerName());
    Game.SetTableNumber(TableFromClock());
    NumeroTabella->SetCaption(Format("%06d", Game.TableNumber()));
    NumeroLivello->SetCaption(Format("%d", Game.Level()));
    Panel1->SetVisible(true);
    Timer2->SetEnabled(true);
    Keyboard.PanelOpened();
}

void TForm1::Timer2Timer(TComponent*) {
    if (!Panel1->Visible()) return;
    Game.SetPlayerName(NomeGiocatore->Caption());
    if (Game.PlayerName() == FStatsName) return;
    FStatsName = Game.PlayerName();
    auto stats = CountPlayerStats(Game.ScoreFile(), Game.PlayerName());
    if (!stats) return;
    if (stats->Played == 0) {
        Stat1->SetCaption(Format("%05d", 0));
        Stat2->SetCaption(Format("%05d", 0));
        Stat3->SetCaption(Format("%02d%%", 0));
    } else {
        Stat1->SetCaption(Format("%05d", stats->Played));
        Stat2->SetCaption(Format("%05d", stats->Won));
        Stat3->SetCaption(Format("%02d%%", static_cast<int>(stats->Won * 100LL / stats->Played)));
    }
    Stat1->Repaint();
    Stat2->Repaint();
    Stat3->Repaint();
}

void TForm1::OkNewClick(TComponent*) {
    Game.TakeOver(NomeGiocatore->Caption(), NumeroTabella->Caption(), NumeroLivello->Caption());
    Panel1->SetVisible(false);
    Timer2->SetEnabled(false);
    FStatsName = "zz";
}

void TForm1::Image7DblClick(TComponent*) { RenderLabel(Image7, GameText(TGameText::PlayerLabel)); }

// ---------------------------------------------------------------- settings

void TForm1::ReadSettings() {
    TSettingsStore store;
    if (!store.OpenKey(kSettingsKey, false)) return;
    // Anyone may have edited the file: what is taken is what the new-game
    // panel could have made, so no value can break a record. A value stored
    // with another type reads as missing; a level that cannot be read is the
    // default one, a table that cannot be read a new one. What is written
    // back at close is the value taken here.
    Game.SetPlayerName(CleanPlayerName(store.TryReadString("Giocatore").value_or("")));
    Game.SetTableNumber(StoredTableNumber(store.TryReadString("Tabella").value_or("")).value_or(TableFromClock()));
    Game.SetLevel(StoredLevel(store.TryReadString("Livello").value_or("")).value_or(kDefaultLevel));
    store.CloseKey();
}

void TForm1::WriteSettings() {
    TSettingsStore store;
    if (!store.OpenKey(kSettingsKey, true)) return;
    store.WriteString("Giocatore", Game.PlayerName());
    store.WriteString("Tabella", Format("%06d", Game.TableNumber()));
    store.WriteString("Livello", Format("%d", Game.Level()));
    store.CloseKey();
}

void TForm1::SetDisplayMode(int width, int height, int& oldWidth, int& oldHeight) {
    const TPoint current = Application->Backend().ScreenSize();
    oldWidth = current.X;
    oldHeight = current.Y;
    switch (SwitchDisplayMode(width, height)) {
        case TDisplaySwitch::NoSuchMode:
            // The screen stays as it is. The layout is drawn for 1024 × 768:
            // where the desktop has the room, all of it covers the screen,
            // scaled up to fill it.
            if (current.X >= 1024 && current.Y >= 768) {
                SetBounds(Left(), Top(), 1024, 768);
                SetWindowState(TWindowState::wsMaximized);
            }
            return;
        case TDisplaySwitch::Refused:
            return;
        case TDisplaySwitch::Switched:
            SetPosition(TPosition::poDesigned);
            SetBounds(0, 0, 1024, 768);
            return;
    }
}

void TForm1::AskLeavingGame(std::function<void()> leave) {
    // When the session ends nobody is there to answer, and the game must not
    // be lost: it is left as if the player had said yes.
    if (Application->SessionEnding()) {
        leave();
        return;
    }
    // One question at a time.
    if (FAsking) return;
    FAsking = true;
    Application->MessageBox(GameText(TGameText::ExitQuestion), GameText(TGameText::ExitCaption),
                            MB_YESNO | MB_ICONQUESTION, [this, leave = std::move(leave)](int answer) {
                                FAsking = false;
                                if (answer == IDYES || Application->SessionEnding()) leave();
                            });
}

void TForm1::FormCloseQuery(TComponent*, bool& CanClose) {
    if (Game.Running()) {
        if (Application->SessionEnding()) {
            Game.AbandonOnClose();
            return;
        }
        // The answer comes later: on Yes the game is stored and the window
        // closed again, with nothing left to ask.
        CanClose = false;
        AskLeavingGame([this] {
            if (Game.Running()) Game.AbandonOnClose();
            Close();
        });
        return;
    }
    // Closing cuts a win's colour show short: a record it failed to store is
    // told first.
    Game.TellStoreFailure();
    // The window goes once the player has read why a record was lost.
    if (FTellingRecordLost) {
        CanClose = false;
        FCloseWhenTold = true;
    }
}

void TForm1::FormClose(TComponent*, TCloseAction&) {
    int w = 0, h = 0;
    // A window never changed the desktop's mode.
    if (WindowMode() == TWindowMode::FullScreen) SetDisplayMode(SavedWidth, SavedHeight, w, h);
    WriteSettings();
}

}  // namespace qv
