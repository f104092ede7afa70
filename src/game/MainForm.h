#pragma once

#include <string>

#include "Board.h"
#include "GameAssets.h"
#include "Puzzle.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Label.h"
#include "framework/Panel.h"
#include "framework/Timer.h"

namespace qv {

class KelSudoku;
class KelBtSimple;
class KelEditorGraph;
class TScrollingList;

// The game window: the board on the left, the status panel on the right,
// and all game state for the whole run.
class TForm1 : public TForm {
public:
    TForm1(TComponent* owner, const TGameAssets& assets);
    ~TForm1() override;

    // --- components, named as in the window's layout
    TImage* Image1;
    TImage* Image8;
    KelSudoku* KelSudoku1;
    KelBtSimple* Bt_NewGame;
    TImage* Image2;
    TImage* ImageSecondi;
    TImage* Image3;
    TImage* ImageMancanti;
    TImage* Image4;
    TImage* ImageErrori;
    KelBtSimple* Bt_Check;
    TImage* Led1;
    TImage* Led2;
    TImage* Led3;
    TImage* Image5;
    TImage* ImageLivello;
    KelBtSimple* Bt_Hint;
    TImage* Led4;
    TImage* Led5;
    TImage* Led6;
    TImage* Image6;
    TImage* ImageTabella;
    TLabel* Label1;
    TScrollingList* ScrollingList1;
    TImage* Image7;
    TPanel* Panel1;
    TImage* Image9;
    TImage* ImageAlfabetoGrigio;
    KelEditorGraph* NomeGiocatore;
    KelEditorGraph* NumeroTabella;
    KelEditorGraph* NumeroLivello;
    KelEditorGraph* KelEditorGraph1;
    KelEditorGraph* KelEditorGraph2;
    KelEditorGraph* KelEditorGraph3;
    KelEditorGraph* KelEditorGraph4;
    KelEditorGraph* Stat1;
    KelEditorGraph* Stat2;
    KelEditorGraph* Stat3;
    KelBtSimple* OkNew;
    TTimer* Timer1;
    TTimer* Timer2;

    // --- game state
    TBoard Board;
    TPuzzle Puzzle;
    std::string PlayerName;
    int TableNumber = 1;
    int Level = 1;
    int Language = 2;
    bool GameRunning = false;
    int StartCountdown = 0;
    int ElapsedTenths = 0;
    int FinaleTicks = 0;
    int RemainingCount = 81;
    int ConflictCount = 0;
    bool MarkingEnabled = false;
    int ChecksLeft = 3;
    int HintsLeft = 3;
    int SavedWidth = 0;
    int SavedHeight = 0;
    std::string StatsName;

    // --- drawing services
    static TPoint CellOrigin(int box, int slot);
    void DrawBoard();
    void RenderLabel(TImage* image, const std::string& text);
    void ClearBoardAndLabels();
    const char* GameText(int entry) const;

    // --- board input and rules
    static std::pair<int, int> HitTestCell(int x, int y);
    void Image1MouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormKeyDown(TComponent* Sender, int& Key, TShiftState Shift);
    void MarkConflicts();
    bool HasDuplicates() const;

    // --- clock and status
    void Timer1Timer(TComponent* Sender);
    void StartNewGame();
    bool CountRemaining();

    // --- check and hint
    void Bt_CheckClick(TComponent* Sender);
    void Bt_HintClick(TComponent* Sender);

    // --- score file
    void SaveWonGame();
    void SaveAbandonedGame();
    void ShowHighScores();
    // Ends the running game the player leaves and stores it as abandoned.
    void AbandonGame();

    // --- new game
    void Bt_NewGameClick(TComponent* Sender);
    void ShowNewGamePanel();
    void Timer2Timer(TComponent* Sender);
    void OkNewClick(TComponent* Sender);
    void Image7DblClick(TComponent* Sender);

    // --- settings and display
    void ReadSettings();
    void WriteSettings();
    void SetDisplayMode(int width, int height, int& oldWidth, int& oldHeight);
    // The exit question about the running game; true to leave it.
    bool ConfirmLeavingGame();
    void FormCloseQuery(TComponent* Sender, bool& CanClose);
    void FormClose(TComponent* Sender, TCloseAction& Action);

    void KeyDown(int& key, TShiftState shift) override;

private:
    TImage* MakeImage(const char* name, int left, int top, int width, int height);
    KelEditorGraph* MakeField(const char* name, int left, int top, int width, const char* caption);
    KelBtSimple* MakeButton(TWinControl* parent, const char* name, int left, int top, int width, int height,
                            const TBitmap& normal, const TBitmap& active);
    void SaveGame(bool solved);
    void ShowLeds(TImage* a, TImage* b, TImage* c, int count);
};

}  // namespace qv
