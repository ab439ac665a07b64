#pragma once

#include <vector>

#include "foundation/progress/EnumCharacterSkinType.h"
#include "foundation/skins/SkinConfigData.h"
#include "platform/assets/AssetRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class ButtonSkin;
class CharacterButton;
class CharacterSkinApplyUI;
class FlyCurrency;
class HomeUIManager;
class Image;
class SceneObject;
class TextLabel;

// The wardrobe popup of the home screen: the mother / daughter / pins switch,
// the slot tabs (hat, shirt, shoes, pin), the grid of item buttons, and the
// dressed previews. Each showing starts on the shirt tab of the character the
// switch selects, clears the home screen's skin badge and plays the wardrobe
// music; hiding it brings the home music back and reports the preview taps.
class PopupSkin : public Component {
  public:
    static constexpr int coinAdReward = 1000;

    Handle<HomeUIManager> homeUIManager;
    Handle<Image> pinSkinPreview;
    Handle<SceneObject> transformCharacterView;
    Handle<SceneObject> transformPinView;
    Handle<SceneObject> transformScroll;
    int selectedType = 0;
    std::vector<Handle<SceneObject>> listTabSelectedGOs;
    std::vector<Handle<ButtonSkin>> buttonSkins;
    std::vector<AssetRef<SkinConfigData>> listItemIcons;
    std::vector<AssetRef<SkinConfigData>> listItemIconsDaugther;
    AssetRef<SkinConfigData> listItemPins;
    Handle<FlyCurrency> currency;
    Handle<TextLabel> textCoin;
    float scrollBoundX = 0.0f;
    Handle<CharacterButton> characterButton;
    EnumCharacterSkinType characterSkinType = EnumCharacterSkinType::mother;
    std::vector<Handle<CharacterSkinApplyUI>> characterSkins;
    int clickModelTotalMother = 0;
    int clickModelTotalDaughter = 0;
    int clickModelTotalPin = 0;

    // Bound to the controls.
    void OnTabTapped(int tabIndex);
    void OnAdTapped();
    void OnCloseTapped();
    void OnMotherModelTapped();
    void OnDaughterModelTapped();
    void OnPinModelTapped();
    // Called by the grid's buttons and the switch.
    void RefreshCoin();
    void StartMoveScroll();

    void UpdateTabView();
    void UpdateView();
    void RefreshCharacterSkins();
    void RefreshPinSkin();
    void DoAnimationChildScaleDisplay(SceneObject* parent, bool isShow);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The list on show and its character, as the tab and the switch say.
    const SkinConfigData* CurrentList();
};

}  // namespace ph
