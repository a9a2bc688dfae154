/*
 * Builds the skill tree screen over nine calls of updateBuild, then handles its panning, selection
 * and purchases. The non-black pixels of a picture become nodes, a table gives them ids, types and
 * links, and saved purchases are activated over the grey link lines. Links and resting node looks
 * are drawn into one lines bitmap, which is flattened with the background picture into a
 * screen-sized opaque bitmap. Later changes only mark that bitmap stale or move the tree, and
 * update redraws it when either has happened. The build steps depend on each other's results, so
 * their order is fixed.
 */
#include "SkillTreeMenu.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "framework/assets/Assets.h"
#include "framework/display/Stage.h"
#include "framework/geom/Transform.h"
#include "framework/events/MouseEvent.h"
#include "game/data/Achievements.h"
#include "game/data/DataTable.h"
#include "game/data/GameData.h"
#include "game/kit/TweenProps.h"
#include "game/core/BMDCache.h"
#include "game/core/F.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/HudLink.h"
#include "game/ui/UILoadingScreen.h"
#include "platform/runtime/Thrown.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"

namespace game {

using framework::BitmapData;
using framework::Point;
using framework::Rectangle;
using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::String;

namespace {

// Tree units between the nodes of two neighbouring picture pixels.
constexpr int GRID = 20;
// Half of a normal node's 35, rounded down, so a node's centre falls within half a unit of its
// grid point: 20 * px - 17 + 17.5.
constexpr int GRID_OFFSET = 17;
// Where the lines bitmap's top left corner stands in the tree. The leftmost node is moved to
// PAN_BUFFER, and the bitmap starts LINES_PAD before it.
constexpr int LINES_OFFSET = SkillTreeMenu::PAN_BUFFER - SkillTreeMenu::LINES_PAD;
// ARGB colours, with the alpha in the top byte. The values exceed a signed int's range, so they
// are written unsigned and cast.
const int GREY_LINE = static_cast<int>(0xAAAAAAAAu);
const int GREY_EDGE = static_cast<int>(0x44AAAAAAu);
const int WHITE_LINE = static_cast<int>(0xFFFFFFFFu);
const int WHITE_EDGE = static_cast<int>(0x88FFFFFFu);
// Indexed by branch type, so the order must follow BRANCH_TYPE_MAGIC 0, BRANCH_TYPE_COMBAT 1 and
// BRANCH_TYPE_MISC 2.
const char* const BRANCH_NAMES[] = {"magic", "combat", "misc"};
// The grey links are drawn in four parts, in the build steps 2 to 5, each first reaching these
// shares of the rows they reach in all (a row's memory is taken as a link first reaches it). The
// step that also readies the background picture takes half a share.
constexpr int GREY_SHARES[] = {2, 1, 2, 2};
constexpr int GREY_PARTS = static_cast<int>(std::size(GREY_SHARES));
// The flattened bitmap turns black in this many bands, one a build step from the first, so that
// its memory (the game area's size) is taken a band at a time: the first holds up to
// FLAT_FIRST_PIXELS (the whole of a small window's), the others share the rest.
constexpr int FLAT_BANDS = 6;
// 518,400 pixels: at a width of 1920 the first band is 270 rows high.
constexpr int FLAT_FIRST_PIXELS = 960 * 540;
const int FLAT_BLACK = static_cast<int>(0xFF000000u);

// The size of the lines bitmap for the nodes of a position picture: its non-black pixels' extent
// on the grid, with the lines' padding. False when the picture has none.
bool linesSize(const Ref<BitmapData>& picture, int& width, int& height) {
    if (!picture) return false;
    // Started inside out, so the first pixel found sets all four, and a picture without one leaves
    // left above right, which is the failure test below.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int py = 0; py < picture->get_height(); ++py)
        for (int px = 0; px < picture->get_width(); ++px)
            if (picture->getPixel(px, py) & 0xFFFFFF) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    if (left > right) return false;
    // Pixels in columns 3 to 40 give 20 * 37 = 740 plus the padding on both sides.
    // buildOffsetNodes works the size out again from the node edges, and the two must agree for
    // the bitmap made early to be kept.
    width = GRID * (right - left) + 2 * SkillTreeMenu::LINES_PAD;
    height = GRID * (bottom - top) + 2 * SkillTreeMenu::LINES_PAD;
    return true;
}

// The branch of a non-black pixel: red first, then green, else blue.
int branchOf(int rgb) {
    // Any amount of red decides, whatever the other channels hold: 0xFFFF00 is combat, 0x00FF00
    // misc and 0x0000FF magic.
    if ((rgb >> 16) & 0xFF) return SkillNode::BRANCH_TYPE_COMBAT;
    if ((rgb >> 8) & 0xFF) return SkillNode::BRANCH_TYPE_MISC;
    return SkillNode::BRANCH_TYPE_MAGIC;
}

}  // namespace

// Only marks the menu as under construction. While building is set, refreshFlat does nothing and
// coversStage answers false, so a half-built tree is not shown through them.
SkillTreeMenu::SkillTreeMenu() : BitmapSprite() {
    buildPhase = 0;
    building = true;
}

// Runs one build step a call. The phase advances only after its step returns, and once it has
// passed 8 further calls return at the default case.
void SkillTreeMenu::updateBuild() {
    switch (buildPhase) {
        case 0: buildSetBGAndTree(); break;
        case 1: buildSetupTree(); break;
        case 2: buildOffsetNodes(); break;
        case 3: buildAddDesign(); break;
        case 4: buildAddLines(); break;
        case 5: buildDrawEntireTree(); break;
        case 6: buildDrawNodes(); break;
        case 7: buildCreateUIStuff(); break;
        case 8: finishBuild(); break;
        default: return;
    }
    // Steps 0 to 5 each finish one of the six bands, so the bitmap is wholly black before step 6
    // draws the picture into it. From then on this call does nothing, which keeps it from painting
    // over that picture.
    blackenFlatBand();
    // Eight eighths make the whole: step 0 reports 0 and step 8 reports 1.0.
    if (auto loading = HudLink::get().loadingScreen()) loading->update(buildPhase * 0.125);
    ++buildPhase;
}

// Children are added from back to front: the black backdrop first, then the tree. The flattened
// bitmap is later slipped in between them.
void SkillTreeMenu::buildSetBGAndTree() {
    auto back = make<framework::Bitmap>(BMDCache::blackSquare2x2);
    back->set_width(Game::gameWidth);
    back->set_height(Game::gameHeight);
    addChild(back);
    skillTree = make<BitmapSprite>();
    skillTree->set_scaleX(TREE_SCALE);
    skillTree->set_scaleY(TREE_SCALE);
    addChild(skillTree);
    // Listens on the menu itself, so a press on a node can start a drag as well as one on the
    // background.
    addEventListener(framework::MouseEvent::MOUSE_DOWN, Function::method<&SkillTreeMenu::treeMouseDown>(this));
    // The flattened layers' bitmap is made in this light step, clear; it joins the menu when
    // complete.
    flat = make<framework::Bitmap>(make<BitmapData>(Game::gameWidth, Game::gameHeight, true, 0));
    // So is the lines bitmap, at the size the nodes will give it. A clear bitmap takes its memory
    // as it is drawn into: clearing every thirty-second row takes some of it here rather than among
    // the grey links of the next steps.
    int width = 0, height = 0;
    // Without a picture or any coloured pixel nothing is made here; setupTree raises the error in
    // the next step.
    if (linesSize(framework::Assets::getBitmapData(MAP_PICTURE), width, height)) {
        makeLines(width, height);
        for (int y = 0; y < height; y += 32) lines->bmd->fillRect(make<Rectangle>(0, y, width, 1), 0);
    }
}

// Paints the next band black and makes the bitmap opaque after the last one. Does nothing without
// a bitmap or once all bands are done.
void SkillTreeMenu::blackenFlatBand() {
    if (!flat || flatBands >= FLAT_BANDS) return;
    auto data = flat->get_bitmapData();
    const int width = data->get_width(), height = data->get_height();
    // The pixel budget divided by the width, rounded up and held to the height. A zero width takes
    // the whole height, which avoids the division.
    const int first = width > 0 ? std::min(height, (FLAT_FIRST_PIXELS + width - 1) / width) : height;
    // The row at which a band ends. For 1920 by 1080 band 0 ends at 270 and the other five add 162
    // rows each, so band 5 ends exactly at 1080. At 960 by 540 the first band takes everything and
    // the others are empty.
    const auto end = [&](int band) { return band == 0 ? first : first + (height - first) * band / (FLAT_BANDS - 1); };
    const int top = flatBands == 0 ? 0 : end(flatBands - 1), bottom = end(flatBands);
    data->fillRect(make<Rectangle>(0, top, width, bottom - top), FLAT_BLACK);
    if (++flatBands < FLAT_BANDS) return;
    // Every pixel is opaque black now: the bitmap is drawn as an opaque one.
    data->setFlags(0);
}

// Keeps a bitmap that already has the wanted size, together with what was drawn into it. Any other
// size starts a new clear one, so this has to run before the first link is drawn.
void SkillTreeMenu::makeLines(int width, int height) {
    if (lines && lines->bmd && lines->bmd->get_width() == width && lines->bmd->get_height() == height) return;
    lines = make<BitmapSprite>(make<BitmapData>(width, height, true, 0), true);
}

void SkillTreeMenu::buildSetupTree() {
    setupTree(framework::Assets::getBitmapData(MAP_PICTURE), framework::Assets::getText(TABLE));
}

// Makes a node for each coloured pixel, pairs the nodes with the table's elements by order, then
// links them. Within a branch the nth pixel, read row by row from the top left, takes the nth
// element, so moving a pixel in the picture can shift which entry the others receive. A missing
// picture, centre or branch, or unequal counts, raise an error.
void SkillTreeMenu::setupTree(const Ref<BitmapData>& picture, const String& table) {
    if (!picture) runtime::Thrown::text(std::string("Skill tree picture ") + MAP_PICTURE + " is missing");
    std::vector<Ref<SkillNode>> branches[3];
    const int width = picture->get_width(), height = picture->get_height();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const int rgb = picture->getPixel(px, py) & 0xFFFFFF;
            if (rgb == 0) continue;
            auto node = make<SkillNode>();
            // Column 10 gives x = 200 - 17 = 183. The edges below gather the extent of these
            // corners for buildOffsetNodes.
            const int x = GRID * px - GRID_OFFSET, y = GRID * py - GRID_OFFSET;
            node->set_x(x);
            node->set_y(y);
            nodes.push_back(node);
            leftEdge = std::min(leftEdge, x);
            topEdge = std::min(topEdge, y);
            rightEdge = std::max(rightEdge, x);
            bottomEdge = std::max(bottomEdge, y);
            // The first pure white pixel is the centre. A later white one has red in it and so
            // becomes a combat node. The centre keeps branch type -1, takes no table entry and
            // counts toward no branch total.
            if (rgb == 0xFFFFFF && !centerNode) {
                centerNode = node;
                node->initialize(SkillNode::TYPE_CENTER, SkillNode::TYPE_CENTER);
                node->enable();
            } else {
                node->branchType = branchOf(rgb);
                branches[node->branchType].push_back(node);
            }
            node->addEventListener(framework::MouseEvent::CLICK, Function::method<&SkillTreeMenu::nodeClick>(this));
        }
    }
    if (!centerNode) runtime::Thrown::text("Skill tree picture has no centre pixel");

    pugi::xml_document doc;
    pugi::xml_node root = DataTable::open(doc, std::string("Skill tree table ") + TABLE, table);
    pugi::xml_node branchElements[3];
    for (int b = 0; b < 3; ++b) {
        branchElements[b] = root.child(BRANCH_NAMES[b]);
        if (!branchElements[b]) runtime::Thrown::text(std::string("Skill tree table lacks its ") + BRANCH_NAMES[b]);
        // Counts every element, those beyond the last pixel included, so that the check after the
        // loop sees both too many and too few.
        std::size_t i = 0;
        for (pugi::xml_node n = branchElements[b].first_child(); n; n = n.next_sibling()) {
            // Comments and text between the elements must not use up a pixel.
            if (n.type() != pugi::node_element) continue;
            if (i++ >= branches[b].size()) continue;
            branches[b][i - 1]->initialize(DataTable::text(n, "id"), DataTable::text(n, "type"),
                                         DataTable::text(n, "color"));
        }
        if (i != branches[b].size())
            runtime::Thrown::text(std::string("Skill tree table: the ") + BRANCH_NAMES[b] + " branch has " +
                                  std::to_string(i) + " nodes for " + std::to_string(branches[b].size()) + " pixels");
    }
    // A second pass, because a link may name a node of a later branch or further down the same
    // one, and findNode sees an id only once its node is initialized.
    for (int b = 0; b < 3; ++b)
        for (pugi::xml_node n = branchElements[b].first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const String id = DataTable::text(n, "id");
            for (pugi::xml_node link = n.first_child(); link; link = link.next_sibling())
                if (link.type() == pugi::node_element) linkNodeIds(DataTable::text(link, "id"), id);
        }
    // The totals activateNode compares its counters with to tell a completed branch.
    numMagicNodes = static_cast<int>(branches[SkillNode::BRANCH_TYPE_MAGIC].size());
    numCombatNodes = static_cast<int>(branches[SkillNode::BRANCH_TYPE_COMBAT].size());
    numMiscNodes = static_cast<int>(branches[SkillNode::BRANCH_TYPE_MISC].size());
    // The extent runs between the nodes' top left corners; the last node's own width and height
    // lie inside the buffer.
    SKILL_TREE_WIDTH = rightEdge - leftEdge + 2 * PAN_BUFFER;
    SKILL_TREE_HEIGHT = bottomEdge - topEdge + 2 * PAN_BUFFER;
}

// A linear search in picture order: the first node with the id wins, and a null id or an unknown
// one gives null.
Ref<SkillNode> SkillTreeMenu::findNode(const String& id) {
    if (id.isNull()) return nullptr;
    for (const auto& node : nodes)
        if (node->id == id) return node;
    return nullptr;
}

// Records the link at both ends, so activating either node can reach the other. A pair with an
// unknown id is passed over without an error, and nothing checks whether the pair is linked
// already.
void SkillTreeMenu::linkNodeIds(const String& id1, const String& id2) {
    auto first = findNode(id1);
    if (!first) return;
    auto second = findNode(id2);
    if (!second) return;
    first->links.emplace_back(second);
    second->links.emplace_back(first);
}

// Shifts the nodes so that the smallest x and y become PAN_BUFFER, then readies the lines bitmap
// and draws the first grey links. Needs the edges and node sizes that setupTree leaves behind.
void SkillTreeMenu::buildOffsetNodes() {
    const int dx = -(leftEdge - PAN_BUFFER), dy = -(topEdge - PAN_BUFFER);
    // (50 - 35) / 2 = 7. Moving a large node back by 7 puts its centre at 25 - 7 = 18 from the
    // grid corner, against 17.5 for a normal one, so links meet both near the middle.
    const int large = (SkillNode::NODE_SIZE_LARGE - SkillNode::NODE_SIZE_NORMAL) / 2;
    for (const auto& node : nodes) {
        node->set_x(node->get_x() + dx);
        node->set_y(node->get_y() + dy);
        if (node->nodeSize == SkillNode::NODE_SIZE_LARGE) {
            node->set_x(node->get_x() - large);
            node->set_y(node->get_y() - large);
        }
    }
    // Its grey links are drawn in parts, from here to the step that lights their nodes, so the
    // lines bitmap's memory is taken a part at a time.
    makeLines(static_cast<int>(SKILL_TREE_WIDTH - 2 * PAN_BUFFER) + 2 * LINES_PAD,
              static_cast<int>(SKILL_TREE_HEIGHT - 2 * PAN_BUFFER) + 2 * LINES_PAD);
    // Comes after the shift and makeLines, since the plan is made from final node rows and the
    // bitmap's height.
    planGreyLinks();
    drawGreyPart(0);
}

void SkillTreeMenu::planGreyLinks() {
    // A clear bitmap's memory is taken row by row as lines first reach them: each part ends where
    // the links drawn so far have first reached its share of the rows they reach in all.
    const int rows = lines && lines->bmd ? std::max(lines->bmd->get_height(), 0) : 0;
    // One flag for each bitmap row, set when a link first crosses it; reachedBy holds the running
    // total after each node's links.
    std::vector<bool> reached(static_cast<std::size_t>(rows));
    std::vector<std::size_t> reachedBy(nodes.size());
    std::size_t total = 0;
    // The bitmap row of a node's centre, held inside the bitmap. It needs at least one row, as
    // std::clamp requires a lower limit no greater than the upper; the empty test in the loop
    // below sees to that.
    auto rowOf = [&](const Ref<SkillNode>& node) {
        return std::clamp(static_cast<int>(node->get_y() + node->nodeSize * 0.5 - LINES_OFFSET), 0, rows - 1);
    };
    for (std::size_t i = 0; i < nodes.size() && !reached.empty(); ++i) {
        for (const auto& weak : nodes[i]->links) {
            auto other = weak.lock();
            if (!other) continue;
            const int a = rowOf(nodes[i]), b = rowOf(other);
            for (int y = std::min(a, b); y <= std::max(a, b); ++y)
                if (!reached[static_cast<std::size_t>(y)]) {
                    reached[static_cast<std::size_t>(y)] = true;
                    ++total;
                }
        }
        reachedBy[i] = total;
    }
    int shares = 0;
    for (int share : GREY_SHARES) shares += share;
    // Preset to the node count, so the last part takes whatever the others leave.
    greyPartEnds.assign(GREY_PARTS, nodes.size());
    std::size_t i = 0, before = 0;
    for (int part = 0; part + 1 < GREY_PARTS; ++part) {
        // Shares add up to 7 and the running sums are 2, 3 and 5. With 700 rows in all, the parts
        // end at the first nodes whose running totals are at least 200, 300 and 500.
        // Cross-multiplying avoids rounding, and as i never goes back the parts cannot overlap.
        before += static_cast<std::size_t>(GREY_SHARES[part]);
        while (i < nodes.size() && reachedBy[i] * static_cast<std::size_t>(shares) < total * before) ++i;
        // An exclusive end: this node's links belong to the next part.
        greyPartEnds[static_cast<std::size_t>(part)] = i;
    }
}

// Draws the nodes from the previous part's end up to this part's own. Does nothing until
// planGreyLinks has set the ends.
void SkillTreeMenu::drawGreyPart(int part) {
    if (greyPartEnds.size() != GREY_PARTS) return;
    drawGreyLinks(part == 0 ? 0 : greyPartEnds[static_cast<std::size_t>(part - 1)],
                  greyPartEnds[static_cast<std::size_t>(part)]);
}

// Each link is held at both ends, so its line is drawn once from either node, possibly in
// different parts.
void SkillTreeMenu::drawGreyLinks(std::size_t from, std::size_t to) {
    auto bmd = lines->bmd;
    for (std::size_t i = from; i < to && i < nodes.size(); ++i)
        for (const auto& weak : nodes[i]->links)
            if (auto other = weak.lock())
                F::drawLine(bmd, linkPoint(nodes[i]), linkPoint(other), GREY_LINE, GREY_EDGE);
}

void SkillTreeMenu::buildAddDesign() {
    design = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/skillTreeBG.png"));
    design->set_smoothing(true);
    // A square as wide as the tree's longer side plus 100, centred below on the middle of the
    // centre node rather than on the middle of the tree.
    const int side = (SKILL_TREE_WIDTH > SKILL_TREE_HEIGHT ? SKILL_TREE_WIDTH : SKILL_TREE_HEIGHT) + 100;
    design->set_width(side);
    design->set_height(side);
    design->set_x(centerNode->get_x() + centerNode->nodeSize * 0.5 - side * 0.5);
    design->set_y(centerNode->get_y() + centerNode->nodeSize * 0.5 - side * 0.5);
    // Under the loading cover until the flattened layers show it.
    design->set_visible(false);
    skillTree->addChild(design);
    // Its picture decoded and readied for drawing in this light step, not in the one that
    // flattens it.
    BMDCache::readyForDrawing(design->get_bitmapData());
    drawGreyPart(1);
}

void SkillTreeMenu::buildAddLines() {
    drawGreyPart(2);
    if (lines->bitmap) lines->bitmap->set_smoothing(true);
    lines->set_scaleX(LINES_SCALE);
    lines->set_scaleY(LINES_SCALE);
    // The same offset linkPoint takes off. linkPoint uses the constant because the first grey
    // parts are drawn before this position is set; drawNode reads the position back and so has to
    // come after this step.
    lines->set_x(LINES_OFFSET);
    lines->set_y(LINES_OFFSET);
    lines->set_visible(false);
    skillTree->addChild(lines);
}

// A node's centre in the lines bitmap's own pixels, as both grey and white links need it.
Ref<Point> SkillTreeMenu::linkPoint(const Ref<SkillNode>& node) {
    return make<Point>(node->get_x() + node->nodeSize * 0.5 - LINES_OFFSET,
                       node->get_y() + node->nodeSize * 0.5 - LINES_OFFSET);
}

void SkillTreeMenu::buildDrawEntireTree() {
    flatStale = true;
    // The last grey links have to be down before the activations below draw white lines over them.
    drawGreyPart(3);
    skillTree->set_x((Game::gameWidth - SKILL_TREE_WIDTH * TREE_SCALE) * 0.5);
    // Starts 100 lower than centred: a scaled tree 1200 high on a screen of 800 gets -200 + 100 =
    // -100. The bounds are applied only once the player pans.
    skillTree->set_y((Game::gameHeight - SKILL_TREE_HEIGHT * TREE_SCALE) * 0.5 + 100);
    // This resets every node, the centre included, so the centre is activated after it. That opens
    // the centre's neighbours for purchase.
    activateAllUnlockedNodes();
    activateNode(centerNode);
}

// Nodes go in after the picture and the lines and so lie above them. Drawing all of them here
// gives locked nodes that no activation has touched their resting look.
void SkillTreeMenu::buildDrawNodes() {
    for (const auto& node : nodes) {
        skillTree->addChild(node);
        drawNode(node);
    }
    // Off-screen nodes hide from the first frame they could be drawn in.
    setNodeVisibilities();
    // The tree stands at its first view: the background picture is flattened in this light step,
    // the lines over it in the last.
    flattenDesign();
}

// Added after the tree, so the bar and the details window lie over it.
void SkillTreeMenu::buildCreateUIStuff() {
    topBar = make<BasicWindow>(Game::gameWidth, 50);
    addChild(topBar);
    auto title = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Skills", false, -1, 2, true, 0, false, false,
                                  -5.0, 2, true);
    title->set_x(Game::gameCenter ? Game::gameCenter->x : Game::gameWidth * 0.5);
    title->set_y(15);
    topBar->addChild(title);
    backButton = make<BasicButton>(60, 42, 0, -1, BasicButton::COLOR_RED, true,
                                   make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Back", false, -1, 2, true, 0,
                                                    false, false, -5.0, 2, true));
    backButton->set_x(Game::gameWidth - backButton->buttonWidth - 4);
    backButton->set_y(4);
    backButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&SkillTreeMenu::cancelClick>(this));
    topBar->addChild(backButton);
    auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Skill Points Available: ", false, -1, 2, false,
                                  0, false, false, -5.0, 2, true);
    label->set_x(10);
    label->set_y(15);
    topBar->addChild(label);
    skillPoints = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, "");
    // Directly after the label, whose measured width sets the place. The text stays empty until
    // finishBuild fills it in.
    skillPoints->set_x(label->get_x() + label->textWidth);
    skillPoints->set_y(label->get_y());
    topBar->addChild(skillPoints);

    // Screens wider than 960 count as 960: (960 - 120) * 0.55 = 462.
    const int width = static_cast<int>((std::min(Game::gameWidth, 960) - 120) * 0.55);
    itemDetailsWindow = make<BasicWindow>(width, 110);
    itemDetailsWindow->set_x(0);
    itemDetailsWindow->set_y(Game::gameHeight - 110);
    addChild(itemDetailsWindow);
    itemDetails = make<ItemDetails>(width, 110, false);
    itemDetails->set_x(static_cast<int>((width - ItemDetails::DETAILS_WIDTH) * 0.5));
    itemDetails->set_y(10);
    itemDetailsWindow->addChild(itemDetails);
}

void SkillTreeMenu::finishBuild() {
    // Has to be cleared before refreshFlat below, which does nothing while building.
    building = false;
    updateSkillPoints();
    // Nothing is selected yet; the call is made for setItemDetails(nullptr), which fades out the
    // empty details window.
    deselectSelectedNode();
    setNodeVisibilities();
    // The lines are complete: they join the background picture flattened before.
    refreshFlat();
    HudLink::get().closeLoadingScreen();
}

// Copies the node's resting look into the lines bitmap at its place in the tree. The centre is not
// drawn this way.
void SkillTreeMenu::drawNode(const Ref<SkillNode>& node) {
    if (!node || node->isCenter() || !lines) return;
    flatStale = true;
    const int state = node->activated ? SkillNode::ACTIVE_UNSELECTED : SkillNode::INACTIVE_UNSELECTED;
    const auto& skin = node->buttonBitmaps[state];
    if (!skin || !skin->get_bitmapData()) return;
    const auto& cell =
        node->nodeSize == SkillNode::NODE_SIZE_LARGE ? SkillNode::BUTTON_RECTS_LARGE : SkillNode::BUTTON_RECTS_NORMAL;
    lines->bmd->copyPixels(skin->get_bitmapData(), cell[state],
                           make<Point>(node->get_x() - lines->get_x(), node->get_y() - lines->get_y()), nullptr,
                           nullptr, true);
}

// Rebuilds the activation state from the saved ids. Flags and counters are cleared first, as
// activateNode counts only nodes that are not yet active. Ids that match no node are skipped.
void SkillTreeMenu::activateAllUnlockedNodes() {
    for (const auto& node : nodes) {
        node->activated = false;
        node->disable();
    }
    magicNodesActivated = combatNodesActivated = miscNodesActivated = 0;
    // No credit here: these nodes were paid for earlier, and crediting would give their bonuses
    // again and add ids to the very list being walked.
    for (const String& id : GameData::skillNodesUnlocked)
        if (auto node = findNode(id)) activateNode(node, false);
}

// Activates a node, opens its neighbours and redraws their looks. Rebuilding from saved ids also
// passes here, so a branch already complete submits its achievement again.
void SkillTreeMenu::activateNode(const Ref<SkillNode>& node, bool credit) {
    // Tested before node->activate, so repeating the call on an active node does not count it
    // twice. The centre's branch type of -1 falls to the default case.
    if (!node->activated) {
        switch (node->branchType) {
            case SkillNode::BRANCH_TYPE_MAGIC:
                if (++magicNodesActivated >= numMagicNodes) Achievements::submitMagicFocus();
                break;
            case SkillNode::BRANCH_TYPE_COMBAT:
                if (++combatNodesActivated >= numCombatNodes) Achievements::submitCombatFocus();
                break;
            case SkillNode::BRANCH_TYPE_MISC:
                if (++miscNodesActivated >= numMiscNodes) Achievements::submitCraftFocus();
                break;
            default: break;
        }
    }
    node->activate(credit);
    for (const auto& weak : node->links) {
        auto linked = weak.lock();
        if (!linked) continue;
        // Only a link that opens its neighbour turns white. A neighbour opened earlier through
        // another node keeps the line it has.
        if (!linked->enabled) {
            linked->enable();
            if (lines) {
                F::drawLine(lines->bmd, linkPoint(node), linkPoint(linked), WHITE_LINE, WHITE_EDGE);
                flatStale = true;
            }
        }
        // After the line, which runs from centre to centre, so the node's look covers the line's
        // end. The activated node is redrawn last for the same reason, when all its lines are
        // down.
        drawNode(linked);
    }
    drawNode(node);
}

// The first click selects a node, and a second one on the same node buys it if it is open. A
// second click on an active node selects it afresh, and on a locked one changes nothing.
void SkillTreeMenu::nodeClick(const Ref<framework::Event>& event) {
    auto node = event ? event->get_currentTarget().cast<SkillNode>() : nullptr;
    if (!node) return;
    if (node != selectedNode) {
        deselectSelectedNode();
        selectNode(node);
    } else if (node->activated) {
        deselectSelectedNode();
        selectNode(node);
    } else if (node->enabled) {
        // Runs before the points are checked, so without points the second click just drops the
        // selection.
        deselectSelectedNode();
        if (GameData::skillPoints <= 0) return;
        GameData::skillPoints -= 1;
        updateSkillPoints();
        activateNode(node);
        // Shows the new lines and look at once instead of at the next update.
        refreshFlat();
    }
}

// The centre cannot be selected; clicking it only clears the previous selection.
void SkillTreeMenu::selectNode(const Ref<SkillNode>& node) {
    if (!node || node->isCenter()) return;
    node->select();
    selectedNode = node;
    setItemDetails(node->spellItem);
}

void SkillTreeMenu::deselectSelectedNode() {
    if (selectedNode) {
        selectedNode->deselect();
        selectedNode = nullptr;
    }
    // Runs even when no node was selected, which finishBuild relies on.
    setItemDetails(nullptr);
}

// Shows the window only for a node that carries a spell item; null fades it out over 0.2 seconds.
// Both members are tested because they do not exist before step 7.
void SkillTreeMenu::setItemDetails(const Ref<Item>& item) {
    if (itemDetails) itemDetails->set_item(item);
    if (!itemDetailsWindow) return;
    if (auto actuator =
            ::tween::Tweener::tween(itemDetailsWindow, 0.2, TweenProps::of({{"alpha", item ? 1.0 : 0.0}})))
        actuator->ease(::tween::Linear::get_easeNone());
}

void SkillTreeMenu::update() {
    // Panning first, so the flattened bitmap is redrawn for the position the nodes take in this
    // same update.
    if (mouseIsDown) updatePanning();
    refreshFlat();
}

void SkillTreeMenu::refreshFlat() {
    if (!building) drawFlat();
}

// Starts the flattened bitmap afresh with black and the background picture, leaving the lines to
// drawFlat. The tree position used is kept, so drawFlat can tell when the tree has moved.
void SkillTreeMenu::flattenDesign() {
    if (!skillTree || !design || !flat) return;
    auto data = flat->get_bitmapData();
    while (flatBands < FLAT_BANDS) blackenFlatBand();
    // Wipes the whole bitmap, or the picture and lines of the old position would show wherever the
    // new drawing does not cover them.
    data->fillRect(data->get_rect(), FLAT_BLACK);
    // The transform the screen gives it, the backdrop's black beneath.
    auto m = design->get_transform()->get_matrix();
    // Applies the picture's place in the tree first, then the tree's on the screen. At a tree
    // scale of 0.5 and a tree x of 100, a picture at x 40 lands at 100 + 20 = 120.
    m->concat(skillTree->get_transform()->get_matrix());
    data->draw(design, m);
    flatX = skillTree->get_x();
    flatY = skillTree->get_y();
    flatHoldsDesignOnly = true;
}

// Brings the flattened bitmap up to date and puts it in place of the separate layers. Returns
// early when neither the tree's position nor its lines have changed.
void SkillTreeMenu::drawFlat() {
    if (!skillTree || !design || !lines || !lines->bitmap || !flat) return;
    const bool moved = skillTree->get_x() != flatX || skillTree->get_y() != flatY;
    if (!flatStale && !moved) return;
    // The picture is redrawn after a move, and also when lines are already on it, since their
    // half-transparent edges would grow denser if drawn twice. Just after the build it holds the
    // picture alone, and only the lines are added.
    if (moved || !flatHoldsDesignOnly) flattenDesign();
    auto m = lines->bitmap->get_transform()->get_matrix();
    m->concat(lines->get_transform()->get_matrix());
    m->concat(skillTree->get_transform()->get_matrix());
    flat->get_bitmapData()->draw(lines->bitmap, m);
    flatHoldsDesignOnly = false;
    // On first use it takes the tree's child index, which puts it above the backdrop and below the
    // tree, whose nodes go on being drawn over it.
    if (flat->get_parent().get() != this) addChildAt(flat, getChildIndex(skillTree));
    design->set_visible(false);
    lines->set_visible(false);
    flatStale = false;
}

// Tells whether the flattened bitmap hides the entire stage: it must be in place, fully
// black-backed and opaque, with it and each parent below the stage visible at full alpha, and its
// bounds must reach all four stage edges.
bool SkillTreeMenu::coversStage() {
    auto stage = get_stage();
    if (building || !stage || !flat || flat->get_parent().get() != this || !flat->get_visible()) return false;
    auto data = flat->get_bitmapData();
    if (!data || flatBands < FLAT_BANDS) return false;
    for (Ref<framework::DisplayObject> o = flat; o && o.get() != stage.get(); o = o->get_parent())
        if (!o->get_visible() || o->get_alpha() < 1) return false;
    auto bounds = flat->getBounds(stage);
    return bounds->x <= 0 && bounds->y <= 0 && bounds->x + bounds->width >= stage->get_stageWidth() &&
           bounds->y + bounds->height >= stage->get_stageHeight();
}

// Moves the tree by the pointer's travel since the last call: from 300 to 320 shifts it 20 to the
// right. Visibility is worked out after the bounds have corrected the position.
void SkillTreeMenu::updatePanning() {
    const int x = static_cast<int>(get_mouseX()), y = static_cast<int>(get_mouseY());
    skillTree->set_x(skillTree->get_x() - (lastX - x));
    skillTree->set_y(skillTree->get_y() - (lastY - y));
    keepWithinBounds();
    // Stored even when the bounds stopped the tree, so travel beyond the edge is not saved up and
    // dragging back moves the tree at once.
    lastX = static_cast<int>(get_mouseX());
    lastY = static_cast<int>(get_mouseY());
    setNodeVisibilities();
}

void SkillTreeMenu::keepWithinBounds() {
    // A tree 1500 wide on a screen of 960 may lie from -540 to 0, so 30 becomes 0 and -600 becomes
    // -540. One 800 wide is smaller than the screen and stays centred at 80, whatever the drag.
    auto clamp = [](double position, double size, double screen) {
        if (size < screen) return (screen - size) * 0.5;
        if (position > 0) return 0.0;
        if (position + size < screen) return screen - size;
        return position;
    };
    skillTree->set_x(clamp(skillTree->get_x(), SKILL_TREE_WIDTH * TREE_SCALE, Game::gameWidth));
    skillTree->set_y(clamp(skillTree->get_y(), SKILL_TREE_HEIGHT * TREE_SCALE, Game::gameHeight));
}

// Hides nodes more than one scaled node size beyond the screen. It depends on the tree's position,
// so it has to follow each move.
void SkillTreeMenu::setNodeVisibilities() {
    for (const auto& node : nodes) {
        const double s = node->nodeSize * TREE_SCALE;
        const double x = skillTree->get_x() + node->get_x() * TREE_SCALE;
        const double y = skillTree->get_y() + node->get_y() * TREE_SCALE;
        node->set_visible(x >= -s && x <= Game::gameWidth + s && y >= -s && y <= Game::gameHeight + s);
    }
}

void SkillTreeMenu::updateSkillPoints() {
    if (skillPoints) skillPoints->set_text(std::to_string(GameData::skillPoints));
}

void SkillTreeMenu::cancelClick(const Ref<framework::Event>&) {
    HudLink::get().closeWindow(HudWindow::SkillTree);
}

void SkillTreeMenu::treeMouseDown(const Ref<framework::Event>&) {
    mouseIsDown = true;
    // The drag's starting point; without it the first updatePanning would jump by the distance
    // from the previous drag's end.
    lastX = static_cast<int>(get_mouseX());
    lastY = static_cast<int>(get_mouseY());
    // The release is awaited on the stage, so letting go outside the menu still ends the drag.
    if (auto stage = get_stage())
        stage->addEventListener(framework::MouseEvent::MOUSE_UP, Function::method<&SkillTreeMenu::mouseUp>(this));
}

void SkillTreeMenu::mouseUp(const Ref<framework::Event>&) {
    mouseIsDown = false;
    if (auto stage = get_stage())
        stage->removeEventListener(framework::MouseEvent::MOUSE_UP, Function::method<&SkillTreeMenu::mouseUp>(this));
}

// The menu may go away in mid-drag. The stage's listener is bound to this object, so it is taken
// off before the base class tears the menu down.
void SkillTreeMenu::destroy(bool force) {
    if (auto stage = get_stage())
        stage->removeEventListener(framework::MouseEvent::MOUSE_UP, Function::method<&SkillTreeMenu::mouseUp>(this));
    mouseIsDown = false;
    selectedNode = nullptr;
    BitmapSprite::destroy(force);
}

}  // namespace game

using game::SkillTreeMenu;

// Registers the class under its name with BitmapSprite as the base and lists members by name. The
// list is kept by hand and is partial: nodes and flat, for example, are not in it.
RUNTIME_DEFINE_CLASS(SkillTreeMenu, "SkillTreeMenu", game::BitmapSprite, (auto& b) {
    b.template field<&SkillTreeMenu::itemDetails>("itemDetails")
        .template field<&SkillTreeMenu::itemDetailsWindow>("itemDetailsWindow")
        .template field<&SkillTreeMenu::building>("building")
        .template field<&SkillTreeMenu::SKILL_TREE_WIDTH>("SKILL_TREE_WIDTH")
        .template field<&SkillTreeMenu::SKILL_TREE_HEIGHT>("SKILL_TREE_HEIGHT")
        .template field<&SkillTreeMenu::mouseIsDown>("mouseIsDown")
        .template field<&SkillTreeMenu::skillPoints>("skillPoints")
        .template field<&SkillTreeMenu::skillTree>("skillTree")
        .template field<&SkillTreeMenu::lines>("lines")
        .template field<&SkillTreeMenu::lastX>("lastX")
        .template field<&SkillTreeMenu::lastY>("lastY")
        .template field<&SkillTreeMenu::selectedNode>("selectedNode")
        .template field<&SkillTreeMenu::centerNode>("centerNode")
        .template field<&SkillTreeMenu::buildPhase>("buildPhase")
        .template field<&SkillTreeMenu::leftEdge>("leftEdge")
        .template field<&SkillTreeMenu::topEdge>("topEdge")
        .template field<&SkillTreeMenu::numMagicNodes>("numMagicNodes")
        .template field<&SkillTreeMenu::numCombatNodes>("numCombatNodes")
        .template field<&SkillTreeMenu::numMiscNodes>("numMiscNodes")
        .template field<&SkillTreeMenu::magicNodesActivated>("magicNodesActivated")
        .template field<&SkillTreeMenu::combatNodesActivated>("combatNodesActivated")
        .template field<&SkillTreeMenu::miscNodesActivated>("miscNodesActivated")
        .template method<&SkillTreeMenu::updateBuild>("updateBuild")
        .template method<&SkillTreeMenu::update>("update")
        .template method<&SkillTreeMenu::cancelClick>("cancelClick")
        .template method<&SkillTreeMenu::nodeClick>("nodeClick")
        .template method<&SkillTreeMenu::treeMouseDown>("treeMouseDown")
        .template method<&SkillTreeMenu::mouseUp>("mouseUp")
        .template method<&SkillTreeMenu::deselectSelectedNode>("deselectSelectedNode")
        .template method<&SkillTreeMenu::setNodeVisibilities>("setNodeVisibilities")
        .template method<&SkillTreeMenu::keepWithinBounds>("keepWithinBounds")
        .template method<&SkillTreeMenu::updateSkillPoints>("updateSkillPoints")
        .template method<&SkillTreeMenu::activateAllUnlockedNodes>("activateAllUnlockedNodes")
        .emptyInstance();
})
