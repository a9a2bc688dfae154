#pragma once
// The museum: a showcase of the artifact equipment the hero has donated, one tab per equipment
// kind and one grid cell per artifact definition of that kind (a greyed question mark until it is
// donated). The list of held items is the UI root's inventory panel, pointed at this window while
// it is open: picking an artifact there frames its cell, using it donates one unit. A click on a
// donated piece shows it, a second click gives it back. Made at each opening, destroyed at each
// closing.
#include <vector>

#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/ItemTab.h"
#include "game/kit/TextSprite.h"

namespace game {

class UIMuseum : public BasicWindow {
    RUNTIME_CLASS(UIMuseum)
public:
    using EventRef = runtime::Ref<framework::Event>;
    using ItemRef = runtime::Ref<Item>;
    using IconRef = runtime::Ref<ItemIcon>;
    using TabRef = runtime::Ref<ItemTab>;

    // The pitch of the showcase grid, both ways.
    static constexpr int SPACING = 70;
    static constexpr int GRID_Y = 126;
    static constexpr int TABS_Y = 36;
    static constexpr int LABEL_MIN_X = 46;
    static constexpr int LABEL_Y = 90;
    static constexpr int DETAILS_WIDTH = 340;
    static constexpr int DETAILS_HEIGHT = 200;
    static constexpr int INVENTORY_HEIGHT = 180;

    // Sized to the game area (at most 960 x 540), on the weapons tab.
    UIMuseum();
    explicit UIMuseum(runtime::NoInit n) : BasicWindow(n) {}

    virtual void closeClick(const EventRef& event = nullptr);
    // Rebuilds the grid for the current tab; the select box stays on the cell it framed.
    virtual void updateDisplay();
    virtual void displayedIconClick(const EventRef& event);
    // A second, not quiet, selection of the selected icon gives its donation back.
    virtual void selectDisplayedItem(const IconRef& icon, bool quiet = false);
    virtual void deselectDisplayedItem();
    virtual void tabClick(const EventRef& event);
    virtual void swapTabs(const TabRef& tab);
    // The inventory's select, use and deselect callbacks while the museum is open.
    virtual void selectItem(const ItemRef& item);
    virtual void useItem(const ItemRef& item);
    virtual void deselectItem();
    // Gives a donation back to the inventory; the caller rebuilds the grid.
    virtual void removeMuseumItem(const ItemRef& item);
    // Shows the item in the details frame on the side away from the selected cell; null hides both.
    virtual void setItemDetails(const ItemRef& item);
    virtual void backClick(const EventRef& event);

    // Artifact equipment: the only kind the museum takes.
    static bool donatable(const runtime::Ref<ItemData>& data);
    // The definitions a tab shows, by its position in equipTabs.
    static const ItemData::List& definitionsOfTab(int tabIndex);
    // The definition's donation, or null.
    static ItemRef donationOf(const runtime::Ref<ItemData>& data);

    runtime::Ref<ItemDetails> itemDetails;
    TabRef currentTab;
    runtime::Ref<TextSprite> tabLabel;
    ItemRef questionMarkItem;
    int numColumns = 0;
    runtime::Ref<BitmapSprite> iconHolder;
    runtime::Ref<BasicWindow> itemDetailsWindowLeft;
    runtime::Ref<BasicWindow> itemDetailsWindowRight;
    ItemData::List displayedDatas;
    std::vector<IconRef> displayedIcons;
    // Indexed by an equipment definition's slot (0 weapon ... 7 accessory).
    std::vector<TabRef> equipTabs;
    TabRef weaponTab, shieldTab, helmetTab, bodyTab, legsTab, bootsTab, handsTab, accessoryTab;
    runtime::Ref<BitmapSprite> selectBox;
    IconRef selectedIcon;
    runtime::Ref<BasicButton> backButton;

private:
    void refreshInventory(bool deselect);
    static void playSlotSound(const ItemRef& item, bool putOn);
};

}  // namespace game
