// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "GameAssets.h"
#include "GameTexts.h"
#include "KeyboardPlay.h"
#include "PlayerTools.h"
#include "WindowMode.h"
#include "WindowModeSwitch.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Label.h"
#include "framework/Panel.h"
#include "framework/Timer.h"
#include "game/model/SudokuGame.h"

namespace qv {

class KelSudoku;
class KelBtSimple;
class KelEditorGraph;
class TScrollingList;

// The game window: the board on the left, the status panel on the right.
// The game itself is Game; the window lays out its components, draws what
// the game reports, and turns every event into a short call into it.
class TForm1 : public TForm, private IGameView {
public:
    // The texts are those of the language given, chosen at start-up.
    TForm1(TComponent* owner, const TGameAssets& assets, TWindowMode windowMode = TWindowMode::FullScreen,
           TLanguage language = TLanguage::English);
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

    // --- the game, for the whole run
    // The column of the text table the player reads.
    const TLanguage Language;
    TSudokuGame Game;
    // --- play without a mouse: the board's cursor and what each key does
    TKeyboardPlay Keyboard{*this};
    // --- full screen or a window, and F11 between them
    TWindowModeSwitch WindowModes;
    // --- notes, the same digits together, the note pad and the pause panel
    TPlayerTools Tools{*this};

    // --- drawing services
    static TPoint CellOrigin(int box, int slot);
    void DrawBoard() override;
    void RenderLabel(TImage* image, const std::string& text);
    void ClearBoardAndLabels();
    const char* GameText(TGameText text) const;

    // --- events, each a short call into the game
    // The cell under a point of the board picture, {0, 0} between cells.
    static TBoxSlot HitTestCell(int x, int y);
    void Image1MouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormKeyDown(TComponent* Sender, int& Key, TShiftState Shift);
    void Timer1Timer(TComponent* Sender);
    void Bt_CheckClick(TComponent* Sender);
    void Bt_HintClick(TComponent* Sender);
    void Bt_NewGameClick(TComponent* Sender);
    // Leaves the running game if the player says so, then opens the
    // new-game panel; opened runs once it is open.
    void NewGame(std::function<void()> opened);
    void ShowNewGamePanel();
    void Timer2Timer(TComponent* Sender);
    void OkNewClick(TComponent* Sender);
    void Image7DblClick(TComponent* Sender);
    void ShowHighScores();

    // --- settings and display
    void ReadSettings();
    void WriteSettings();
    void SetDisplayMode(int width, int height, int& oldWidth, int& oldHeight);
    // Full screen or a window, as chosen for this start (the command line
    // over the remembered choice).
    TWindowMode WindowMode() const { return WindowModes.Mode(); }
    // Asks whether to leave the running game; leave runs on Yes (at once
    // when the session ends, with nobody to answer).
    void AskLeavingGame(std::function<void()> leave);
    // The one box that says an ended game's record was not stored, and why;
    // it needs no answer. At a session's end nobody is there to read it, and
    // the line on stderr stands alone.
    void TellRecordNotStored(const TScoreWriteResult& result);
    // Its text: the file's full name and the reason in plain words.
    static std::string RecordNotStoredText(const TScoreWriteResult& result, TLanguage language = TLanguage::English);
    void FormCloseQuery(TComponent* Sender, bool& CanClose);
    void FormClose(TComponent* Sender, TCloseAction& Action);

    void KeyDown(int& key, TShiftState shift) override;

    // The player name the statistics on the panel were last counted for.
    const std::string& StatsName() const { return FStatsName; }

private:
    friend class TWindowModeSwitch;
    template <class T>
    T* Place(TWinControl* parent, const char* name, int left, int top, int width, int height) {
        return CreateControl<T>(this, parent, name, left, top, width, height);
    }
    KelEditorGraph* MakeField(const char* name, int left, int top, int width, const char* caption);
    KelBtSimple* MakeButton(TWinControl* parent, const char* name, int left, int top, int width, int height,
                            const TBitmap& normal, const TBitmap& active);
    void ShowLeds(TImage* a, TImage* b, TImage* c, int count);

    // IGameView
    void ResetLabels() override;
    void ShowStatus(TStatusText which, const std::string& text) override;
    void ShowAids(int checksLeft, int hintsLeft) override;
    void ScoresChanged() override { ShowHighScores(); }
    void GenerationFailed() override;
    void RecordNotStored(const TScoreWriteResult& result) override { TellRecordNotStored(result); }
    void PauseChanged(bool paused) override { Tools.PauseChanged(paused); }

    // What each cell of the board picture shows, as DrawBoard last stamped
    // it; a cell is unknown at first and once anything else drew on it.
    TCellLook FStamped[10][10]{};
    bool FStampedKnown[10][10]{};
    void ForgetStamps(const TRect& area);

    int SavedWidth = 0;
    int SavedHeight = 0;
    std::string FStatsName;
    // The exit question is up.
    bool FAsking = false;
    // The box about a lost record is up, and the window closes once it goes.
    bool FTellingRecordLost = false;
    bool FCloseWhenTold = false;
};

}  // namespace qv
