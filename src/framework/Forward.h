// SPDX-License-Identifier: MIT
#pragma once

// The framework's classes by name, for headers that only point at them.
namespace qv {
struct TPoint;
struct TRect;
class TBitmap;
class TCanvas;
class TFont;
class TRegion;
class TComponent;
class TControl;
class TGraphicControl;
class TWinControl;
class TCustomControl;
class TCustomPanel;
class TPanel;
class TImage;
class TLabel;
class TMemo;
class TButton;
class TTimer;
class TForm;
class TApplication;
class TSettingsStore;
class IBackend;
}  // namespace qv
