// SPDX-License-Identifier: MIT
#pragma once

// The sections of the gallery. Each function fills one section of a palette
// page; main.cpp lists them with the page they belong on.

namespace gallery {

class TGalleryPage;

// Kel_NonVisual (NonVisualPage.cpp, PlacementPage.cpp, DataPage.cpp,
// CataloguePage.cpp)
void AddGraphicPainters(TGalleryPage& page);
void AddWindowPlacement(TGalleryPage& page);
void AddDataComponents(TGalleryPage& page);
void AddCatalogue(TGalleryPage& page);

// Kel_Internet (InternetPage.cpp)
void AddHyperlinks(TGalleryPage& page);

// Kel_Button (ButtonPage.cpp)
void AddWebButtons(TGalleryPage& page);
void AddSimpleButtons(TGalleryPage& page);
void AddRoundButtons(TGalleryPage& page);
void AddCaptionButtons(TGalleryPage& page);

// Kel_HumanInterface (HumanInterfacePage.cpp)
void AddSegmentDisplays(TGalleryPage& page);
void AddToggleSwitches(TGalleryPage& page);

// Kel_Panel (PanelPage.cpp)
void AddCollapsiblePanels(TGalleryPage& page);
void AddScrollingLists(TGalleryPage& page);

// Kel_Editor (EditorPage.cpp)
void AddTextFields(TGalleryPage& page);
void AddSudokuStamps(TGalleryPage& page);

}  // namespace gallery
