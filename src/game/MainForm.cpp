#include "MainForm.h"

#include <cstdio>

#include "GameTexts.h"
#include "ScoreFile.h"
#include "components/KelBtSimple.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "components/ScrollingList.h"
#include "framework/Application.h"
#include "framework/SettingsStore.h"

namespace qv {

namespace {

constexpr const char* kSettingsKey = "Software\\Quorvastel\\Sudoku";
constexpr TColor kPanelGround = RGB(138, 150, 244);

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

bool IsOpen(const TBoardCell& c) { return c.State == CellOpen || c.State == CellOpenMarked; }

void Mark(TBoardCell& c) {
    if (c.State == CellGiven) c.State = CellGivenMarked;
    if (c.State == CellOpen) c.State = CellOpenMarked;
}

// The nine (box, slot) cells of a board row and of a board column.
std::pair<int, int> RowCell(int row, int k) {
    int band = (row - 1) / 3, line = (row - 1) % 3;
    return {3 * band + 1 + k / 3, 3 * line + 1 + k % 3};
}
std::pair<int, int> ColumnCell(int column, int k) {
    int band = (column - 1) / 3, line = (column - 1) % 3;
    return {band + 1 + 3 * (k / 3), line + 1 + 3 * (k % 3)};
}

}  // namespace

TForm1::TForm1(TComponent* owner, const TGameAssets& assets) : TForm(owner) {
    // 1. The window and its components.
    SetName("Form1");
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    SetBounds(0, 0, 1016, 704);
    SetColor(kPanelGround);
    SetKeyPreview(true);

    Image1 = MakeImage("Image1", 0, 0, 710, 768);
    Image1->SetPicture(assets.Board);
    Image1->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Image8 = MakeImage("Image8", 710, 0, 314, 768);
    Image8->SetPicture(assets.Panel);

    KelSudoku1 = new KelSudoku(this);
    KelSudoku1->SetName("KelSudoku1");
    KelSudoku1->SetParent(this);
    KelSudoku1->SetBounds(338, 99, 60, 60);
    KelSudoku1->SetVisible(false);
    KelSudoku1->SetImmagine0(assets.Cell);
    KelSudoku1->SetImmaginiBlu(assets.DigitsBlue);
    KelSudoku1->SetImmaginiRosse(assets.DigitsRed);
    KelSudoku1->SetImmaginiVerdi(assets.DigitsGreen);
    KelSudoku1->SetAlfabeto(assets.Alphabet);
    KelSudoku1->SetAlfabetoScritta(TBitmap(assets.Alphabet.Width(), assets.Alphabet.Height()));
    KelSudoku1->SetValore(6);
    KelSudoku1->SetStato(2);
    KelSudoku1->SetSpazio(102);
    KelSudoku1->SetTesto("Time:");

    Bt_NewGame = MakeButton(this, "Bt_NewGame", 716, 96, 272, 58, assets.NewGame, assets.NewGameHot);
    Bt_NewGame->OnClick = [this](TComponent* s) { Bt_NewGameClick(s); };
    Image2 = MakeImage("Image2", 713, 160, 104, 39);
    ImageSecondi = MakeImage("ImageSecondi", 824, 160, 169, 39);
    Image3 = MakeImage("Image3", 713, 202, 168, 39);
    ImageMancanti = MakeImage("ImageMancanti", 888, 202, 105, 39);
    Image4 = MakeImage("Image4", 713, 244, 120, 39);
    ImageErrori = MakeImage("ImageErrori", 840, 244, 57, 39);
    Bt_Check = MakeButton(this, "Bt_Check", 904, 248, 76, 33, assets.Check, assets.CheckHot);
    Bt_Check->OnClick = [this](TComponent* s) { Bt_CheckClick(s); };
    Led1 = MakeImage("Led1", 984, 248, 11, 10);
    Led2 = MakeImage("Led2", 984, 260, 11, 10);
    Led3 = MakeImage("Led3", 984, 272, 11, 10);
    Image5 = MakeImage("Image5", 713, 286, 120, 39);
    ImageLivello = MakeImage("ImageLivello", 840, 284, 57, 39);
    Bt_Hint = MakeButton(this, "Bt_Hint", 904, 288, 76, 33, assets.Hint, assets.HintHot);
    Bt_Hint->OnClick = [this](TComponent* s) { Bt_HintClick(s); };
    Led4 = MakeImage("Led4", 984, 288, 11, 10);
    Led5 = MakeImage("Led5", 984, 300, 11, 10);
    Led6 = MakeImage("Led6", 984, 312, 11, 10);
    for (TImage* led : {Led1, Led2, Led3, Led4, Led5, Led6}) led->SetPicture(assets.Led);
    Image6 = MakeImage("Image6", 713, 328, 120, 39);
    ImageTabella = MakeImage("ImageTabella", 840, 328, 89, 39);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(736, 408, 225, 33);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetTransparent(true);
    Label1->Font().SetName("Verdana");
    Label1->Font().SetHeight(-21);
    Label1->Font().SetStyle(fsBold);
    Label1->Font().SetColor(clYellow);
    Label1->SetCaption("High Scores");

    ScrollingList1 = new TScrollingList(this);
    ScrollingList1->SetName("ScrollingList1");
    ScrollingList1->SetParent(this);
    ScrollingList1->SetBounds(736, 432, 225, 232);
    TFont listFont;
    listFont.SetName("Verdana");
    listFont.SetHeight(-13);
    listFont.SetStyle(fsBold);
    listFont.SetColor(clWhite);
    ScrollingList1->SetCreditsFont(listFont);
    ScrollingList1->SetBackgroundColor(clBlack);
    ScrollingList1->SetBorderColor(-65794);
    ScrollingList1->SetAnimate(false);
    ScrollingList1->SetInterval(50);
    ScrollingList1->SetShowBorder(true);
    ScrollingList1->SetCredits({" "});

    Image7 = MakeImage("Image7", 41, 690, 280, 39);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(32, 16, 671, 673);
    Panel1->SetBevelOuter(TPanelBevel::bvNone);
    Panel1->SetColor(RGB(149, 150, 152));
    Panel1->SetVisible(false);
    Image9 = new TImage(this);
    Image9->SetName("Image9");
    Image9->SetParent(Panel1);
    Image9->SetBounds(0, 0, 671, 673);
    Image9->SetPicture(assets.NewGamePanel);
    ImageAlfabetoGrigio = new TImage(this);
    ImageAlfabetoGrigio->SetName("ImageAlfabetoGrigio");
    ImageAlfabetoGrigio->SetParent(Panel1);
    ImageAlfabetoGrigio->SetBounds(597, 568, assets.Capitals.Width(), assets.Capitals.Height());
    ImageAlfabetoGrigio->SetPicture(assets.Capitals);
    ImageAlfabetoGrigio->SetVisible(false);
    NomeGiocatore = MakeField("NomeGiocatore", 208, 48, 433, "PLAYER");
    NumeroTabella = MakeField("NumeroTabella", 208, 96, 257, "000000");
    // Seven digits keep every record in its fixed layout.
    NumeroTabella->SetMaxLength(7);
    NumeroLivello = MakeField("NumeroLivello", 208, 144, 41, "1");
    KelEditorGraph1 = MakeField("KelEditorGraph1", 224, 280, 260, "PLAYER Stats");
    KelEditorGraph2 = MakeField("KelEditorGraph2", 48, 352, 177, "PLAYED");
    KelEditorGraph3 = MakeField("KelEditorGraph3", 48, 400, 177, "SUCCESS");
    KelEditorGraph4 = MakeField("KelEditorGraph4", 48, 448, 265, "Percentual");
    Stat1 = MakeField("Stat1", 328, 352, 129, "00001");
    Stat2 = MakeField("Stat2", 328, 400, 129, "00001");
    Stat3 = MakeField("Stat3", 328, 448, 129, "01%");
    OkNew = MakeButton(Panel1, "OkNew", 576, 616, 76, 33, assets.Ok, assets.OkHot);
    OkNew->OnClick = [this](TComponent* s) { OkNewClick(s); };
    Image7->OnDblClick = [this](TComponent* s) { Image7DblClick(s); };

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

    OnCloseQuery = [this](TComponent* s, bool& canClose) { FormCloseQuery(s, canClose); };
    OnClose = [this](TComponent* s, TCloseAction& action) { FormClose(s, action); };

    // 2. Settings, 3. display, 4. texts, 5. labels, 6. the first generation
    // (which only resets).
    ReadSettings();
    SetDisplayMode(1024, 768, SavedWidth, SavedHeight);
    Language = 2;
    ClearBoardAndLabels();
    Puzzle.DrawBoard = [this] { DrawBoard(); };
    Puzzle.ShowGenerationError = [] {
        if (Application) Application->MessageBox("Errore", "Errore", MB_OK | MB_ICONERROR);
    };
    Puzzle.GeneratePuzzle(TableNumber, Level);
}

TForm1::~TForm1() = default;

TImage* TForm1::MakeImage(const char* name, int left, int top, int width, int height) {
    auto* image = new TImage(this);
    image->SetName(name);
    image->SetParent(this);
    image->SetBounds(left, top, width, height);
    return image;
}

KelEditorGraph* TForm1::MakeField(const char* name, int left, int top, int width, const char* caption) {
    auto* field = new KelEditorGraph(this);
    field->SetName(name);
    field->SetParent(Panel1);
    field->SetBounds(left, top, width, 35);
    field->SetBaseAlfabeto(ImageAlfabetoGrigio);
    field->SetColoreSfondo(static_cast<TColor>(10000021));
    field->SetCaption(caption);
    return field;
}

KelBtSimple* TForm1::MakeButton(TWinControl* parent, const char* name, int left, int top, int width, int height,
                                const TBitmap& normal, const TBitmap& active) {
    auto* button = new KelBtSimple(this);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBounds(left, top, width, height);
    button->SetImg_Normale(normal);
    button->SetImg_Attivo(active);
    return button;
}

const char* TForm1::GameText(int entry) const {
    int language = (Language == 1) ? 1 : 2;
    return kGameTexts[entry][language];
}

// ---------------------------------------------------------------- drawing

TPoint TForm1::CellOrigin(int box, int slot) {
    return {kSlotColumnOffset[(slot - 1) % 3] + kBoxColumnOffset[(box - 1) % 3],
            kSlotRowOffset[(slot - 1) / 3] + kBoxRowOffset[(box - 1) / 3]};
}

void TForm1::DrawBoard() {
    TCanvas& canvas = Image1->Picture().Canvas();
    for (int box = 1; box <= 9; ++box)
        for (int slot = 1; slot <= 9; ++slot) {
            TPoint p = CellOrigin(box, slot);
            KelSudoku1->SetStato(Board[box][slot].State);
            KelSudoku1->SetValore(Board[box][slot].Value);
            KelSudoku1->CopiaImmagine(canvas, p.X, p.Y);
        }
}

void TForm1::RenderLabel(TImage* image, const std::string& text) {
    KelSudoku1->SetTesto(text);
    int width = KelSudoku1->Spazio();
    image->Picture().SetSize(width, 39);
    image->SetWidth(width);
    KelSudoku1->CopiaImmagineScritta(image->Picture().Canvas());
}

void TForm1::ClearBoardAndLabels() {
    Board.Clear();
    TImage* captions[] = {Image2, Image3, Image4, Image5, Image6};
    for (int i = 0; i < 5; ++i) RenderLabel(captions[i], GameText(i + 1));
    RenderLabel(Image7, std::string(GameText(8)) + " " + PlayerName);
}

// ---------------------------------------------------------------- input

std::pair<int, int> TForm1::HitTestCell(int x, int y) {
    int column = 0, row = 0;
    for (int i = 0; i < 9; ++i) {
        if (x > kColumnAbove[i] && x < kColumnBelow[i]) column = i + 1;
        if (y > kRowAbove[i] && y < kRowBelow[i]) row = i + 1;
    }
    if (!column || !row) return {0, 0};
    return {3 * ((row - 1) / 3) + (column - 1) / 3 + 1, 3 * ((row - 1) % 3) + (column - 1) % 3 + 1};
}

void TForm1::Image1MouseDown(TComponent*, TMouseButton Button, TShiftState, int X, int Y) {
    auto [box, slot] = HitTestCell(X, Y);
    if (!box || !slot || Button == TMouseButton::mbMiddle) return;
    TBoardCell& cell = Board[box][slot];
    if (!IsOpen(cell)) return;
    if (Button == TMouseButton::mbLeft)
        cell.Value = cell.Value >= 9 ? 0 : cell.Value + 1;
    else
        cell.Value = cell.Value <= 0 ? 9 : cell.Value - 1;
    MarkConflicts();
    DrawBoard();
}

void TForm1::KeyDown(int& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key) FormKeyDown(this, key, shift);
}

void TForm1::FormKeyDown(TComponent*, int& Key, TShiftState) {
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TForm1::MarkConflicts() {
    ConflictCount = 0;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            TBoardCell& c = Board[b][s];
            if (c.State == CellGivenMarked) c.State = CellGiven;
            if (c.State == CellOpenMarked) c.State = CellOpen;
        }
    // Boxes count each equal pair once.
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 8; ++s) {
            if (Board[b][s].Value <= 0) continue;
            for (int t = s + 1; t <= 9; ++t)
                if (Board[b][t].Value == Board[b][s].Value) {
                    if (MarkingEnabled) {
                        Mark(Board[b][s]);
                        Mark(Board[b][t]);
                    }
                    ++ConflictCount;
                }
        }
    // Rows and columns count each repeated cell.
    for (auto unit : {RowCell, ColumnCell})
        for (int u = 1; u <= 9; ++u)
            for (int k = 0; k < 9; ++k) {
                auto [b, s] = unit(u, k);
                int v = Board[b][s].Value;
                if (v <= 0) continue;
                for (int m = 0; m < 9; ++m) {
                    if (m == k) continue;
                    auto [b2, s2] = unit(u, m);
                    if (Board[b2][s2].Value == v) {
                        ++ConflictCount;
                        if (MarkingEnabled) Mark(Board[b][s]);
                        break;
                    }
                }
            }
}

bool TForm1::HasDuplicates() const {
    for (auto unit : {RowCell, ColumnCell, +[](int box, int k) { return std::pair<int, int>{box, k + 1}; }})
        for (int u = 1; u <= 9; ++u) {
            bool seen[10] = {};
            for (int k = 0; k < 9; ++k) {
                auto [b, s] = unit(u, k);
                int v = Board[b][s].Value;
                if (v < 1 || v > 9) continue;
                if (seen[v]) return true;
                seen[v] = true;
            }
        }
    return false;
}

// ---------------------------------------------------------------- clock

void TForm1::ShowLeds(TImage* a, TImage* b, TImage* c, int count) {
    bool valid = count >= 1 && count <= 3;
    a->SetVisible(valid && count >= 1);
    b->SetVisible(valid && count >= 2);
    c->SetVisible(valid && count >= 3);
}

void TForm1::Timer1Timer(TComponent*) {
    if (Panel1->Visible()) return;
    Timer2->SetEnabled(false);
    if (StartCountdown > 0) {
        FinaleTicks = 0;
        --StartCountdown;
        int d = StartCountdown / 10;
        if (StartCountdown == 0) {
            StartNewGame();
            ElapsedTenths = 0;
            GameRunning = true;
        }
        if (d != 0 && Board[1][1].State != d) {
            for (int b = 1; b <= 9; ++b)
                for (int s = 1; s <= 9; ++s) Board[b][s] = {d, d};
            DrawBoard();
        }
    } else if (GameRunning) {
        ++ElapsedTenths;
        if (ElapsedTenths % 10 == 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", ElapsedTenths / 36000, (ElapsedTenths % 36000) / 600,
                          (ElapsedTenths % 600) / 10);
            RenderLabel(ImageSecondi, buf);
            RenderLabel(ImageMancanti, Format("%d", RemainingCount));
            ShowLeds(Led1, Led2, Led3, ChecksLeft);
            ShowLeds(Led4, Led5, Led6, HintsLeft);
        }
        if (CountRemaining() && !HasDuplicates()) {
            GameRunning = false;
            FinaleTicks = 86;
            SaveWonGame();
        }
    }
    if (FinaleTicks > 0) {
        --FinaleTicks;
        RemainingCount = 0;
        RenderLabel(ImageMancanti, "0");
        int f = FinaleTicks;
        int k = f > 80 ? 3 : f > 70 ? 2 : f > 60 ? 1 : f > 50 ? 3 : f > 40 ? 2 : f > 30 ? 1 : f > 20 ? 3 : f > 10 ? 2 : 1;
        if (Board[1][1].State != k) {
            for (int b = 1; b <= 9; ++b)
                for (int s = 1; s <= 9; ++s) Board[b][s].State = k;
            DrawBoard();
        }
    }
}

void TForm1::StartNewGame() {
    ClearBoardAndLabels();
    Puzzle.GeneratePuzzle(TableNumber, Level);
    Puzzle.LoadBoard(Board);
    DrawBoard();
    ChecksLeft = 3;
    HintsLeft = 3;
    RenderLabel(ImageLivello, Format("%d", Level));
    RenderLabel(ImageTabella, Format("%d", TableNumber));
    ShowHighScores();
}

bool TForm1::CountRemaining() {
    RemainingCount = 0;
    bool full = true;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s) {
            const TBoardCell& c = Board[b][s];
            if (c.Value == 0) {
                ++RemainingCount;
                full = false;
            } else if (c.State != CellGiven && c.State != CellOpen) {
                ++RemainingCount;
            }
        }
    return full;
}

// ---------------------------------------------------------------- helps

void TForm1::Bt_CheckClick(TComponent*) {
    if (ChecksLeft == 0) return;
    --ChecksLeft;
    MarkingEnabled = true;
    MarkConflicts();
    RenderLabel(ImageErrori, Format("%d", ConflictCount));
    DrawBoard();
    MarkingEnabled = false;
    ElapsedTenths += 600;
}

void TForm1::Bt_HintClick(TComponent*) {
    if (HintsLeft == 0) return;
    --HintsLeft;
    for (int b = 1; b <= 9; ++b)
        for (int s = 1; s <= 9; ++s)
            if (Board[b][s].State == CellOpen && Board[b][s].Value == 0) {
                Board[b][s].Value = Puzzle.SolutionDigits[b][s - 1] - '0';
                ElapsedTenths += 600;
                DrawBoard();
                return;
            }
    DrawBoard();
}

// ---------------------------------------------------------------- scores

void TForm1::SaveGame(bool solved) {
    TScoreRecord r{PlayerName, solved ? TGameOutcome::Solved : TGameOutcome::Abandoned, Level, TableNumber,
                   ElapsedTenths, ChecksLeft};
    AppendScoreLine(kScoreFileName, FormatScoreRecord(r));
    ShowHighScores();
}

void TForm1::SaveWonGame() { SaveGame(true); }

void TForm1::SaveAbandonedGame() { SaveGame(false); }

void TForm1::AbandonGame() {
    // Stored once, then over: the clock stops, and nothing asks about it or
    // stores it again until a new game starts.
    if (!GameRunning) return;
    GameRunning = false;
    SaveAbandonedGame();
}

void TForm1::ShowHighScores() {
    auto keys = ReadHighScoreKeys(kScoreFileName, Level).value_or(std::vector<std::string>{});
    const TFont& font = ScrollingList1->CreditsFont();
    ScrollingList1->SetCredits(BuildHighScoreRows(keys, [&](std::string_view s) { return font.TextWidth(s); }));
    ScrollingList1->Repaint();
}

// ---------------------------------------------------------------- new game

void TForm1::Bt_NewGameClick(TComponent*) {
    if (GameRunning) {
        if (!ConfirmLeavingGame()) return;
        AbandonGame();
    }
    ShowNewGamePanel();
}

void TForm1::ShowNewGamePanel() {
    NomeGiocatore->SetCaption(PlayerName);
    TTimeOfDay t = Application->Backend().TimeOfDay();
    TableNumber = t.Hour * t.Minute * t.Second * t.Hundredths;
    NumeroTabella->SetCaption(Format("%06d", TableNumber));
    NumeroLivello->SetCaption(Format("%d", Level));
    Panel1->SetVisible(true);
    Timer2->SetEnabled(true);
}

void TForm1::Timer2Timer(TComponent*) {
    if (!Panel1->Visible()) return;
    PlayerName = NomeGiocatore->Caption();
    if (PlayerName == StatsName) return;
    StatsName = PlayerName;
    auto stats = CountPlayerStats(kScoreFileName, PlayerName);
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
    PlayerName = NomeGiocatore->Caption();
    TableNumber = LeadingNumber(NumeroTabella->Caption());
    Level = LeadingNumber(NumeroLivello->Caption());
    if (Level < 0) Level = 1;
    if (Level > 5) Level = 5;
    StartCountdown = 35;
    Panel1->SetVisible(false);
    Timer2->SetEnabled(false);
    StatsName = "zz";
}

void TForm1::Image7DblClick(TComponent*) { RenderLabel(Image7, GameText(8)); }

// ---------------------------------------------------------------- settings

void TForm1::ReadSettings() {
    TSettingsStore store;
    if (!store.OpenKey(kSettingsKey, false)) return;
    // A value stored with another type reads as missing.
    PlayerName = store.TryReadString("Giocatore").value_or("").substr(0, 255);
    TableNumber = LeadingNumber(store.TryReadString("Tabella").value_or(""));
    Level = LeadingNumber(store.TryReadString("Livello").value_or(""));
    store.CloseKey();
}

void TForm1::WriteSettings() {
    TSettingsStore store;
    if (!store.OpenKey(kSettingsKey, true)) return;
    store.WriteString("Giocatore", PlayerName);
    store.WriteString("Tabella", Format("%06d", TableNumber));
    store.WriteString("Livello", Format("%d", Level));
    store.CloseKey();
}

void TForm1::SetDisplayMode(int width, int height, int& oldWidth, int& oldHeight) {
    IBackend& backend = Application->Backend();
    TPoint current = backend.ScreenSize();
    oldWidth = current.X;
    oldHeight = current.Y;
    bool found = false;
    for (int i = 0; !found; ++i) {
        auto mode = backend.DisplayMode(i);
        if (!mode) {
            // The screen stays as it is. The layout is drawn for 1024 × 768:
            // where the desktop has the room, show all of it.
            if (current.X >= 1024 && current.Y >= 768) SetBounds(Left(), Top(), 1024, 768);
            return;
        }
        found = mode->Width == width && mode->Height == height;
    }
    switch (backend.TestDisplayMode(width, height)) {
        case TDisplayChangeResult::RestartRequired:
            Application->MessageBox("E' necessario riavviare il sistema!", Application->Title(), MB_OK);
            return;
        case TDisplayChangeResult::Failed:
            Application->MessageBox("Modo non supportato dall'hardware.", Application->Title(), MB_OK);
            return;
        case TDisplayChangeResult::Successful: break;
    }
    backend.ApplyDisplayMode(width, height);
    SetPosition(TPosition::poDesigned);
    SetBounds(0, 0, 1024, 768);
}

bool TForm1::ConfirmLeavingGame() {
    // When the session ends nobody is there to answer, and the game must not
    // be lost: it is left as if the player had said yes.
    if (Application->SessionEnding()) return true;
    int answer = Application->MessageBox(GameText(6), GameText(7), MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES || Application->SessionEnding();
}

void TForm1::FormCloseQuery(TComponent*, bool& CanClose) {
    if (!GameRunning) return;
    if (ConfirmLeavingGame()) {
        StartCountdown = 35;
        AbandonGame();
    } else {
        CanClose = false;
    }
}

void TForm1::FormClose(TComponent*, TCloseAction&) {
    int w = 0, h = 0;
    SetDisplayMode(SavedWidth, SavedHeight, w, h);
    WriteSettings();
}

}  // namespace qv
