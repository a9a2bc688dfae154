/*
 * Keeps the display tree as a pool of nodes addressed by index, and answers layout and pointer
 * questions by walking it. Parent indices and children lists are kept in step by the structure
 * methods, which also raise the version of the nodes they touch through changed(). Transforms
 * compose from a node up to its root, with the scroll shift innermost, so bounds and hit tests
 * work in content coordinates. Slots are reused after release, so the id tells a node from a later
 * one at the same index.
 */
#include "NodeStore.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {
// Radians per degree: multiplying turns a node's rotation into radians, dividing turns an atan2
// result back into degrees.
constexpr double DEG = 3.14159265358979323846 / 180.0;
}

// Allocated once and not deleted, so a handle destroyed late in program exit can still release its
// node here.
NodeStore& NodeStore::get() {
    static NodeStore* store = new NodeStore();
    return *store;
}

// Reuses the most recently freed slot before growing. At index 256 the quotient is 1 with one
// block present, so a second block is added; existing nodes stay where they are.
int NodeStore::create(Kind kind) {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = size_++;
        if (static_cast<std::size_t>(index) / BLOCK_NODES >= blocks_.size())
            blocks_.push_back(std::make_unique<Node[]>(BLOCK_NODES));
    }
    Node& n = at(index);
    // Clears whatever release() left behind, such as transform, flags and maskUsers. The id and
    // version set next come from running counters, so neither repeats what the slot's former node
    // had.
    n = Node();
    n.live = true;
    n.kind = kind;
    n.id = nextId_++;
    n.version = ++clock_;
    ++live_;
    return index;
}

void NodeStore::release(int index) {
    if (!valid(index)) return;
    // Mask and parent links are undone while the node is still live, because both calls ignore an
    // index that fails valid().
    setMask(index, -1);
    detach(index);
    for (int c : at(index).children)
        if (valid(c)) at(c).parent = -1;
    Node& n = at(index);
    n.children.clear();
    n.children.shrink_to_fit();
    n.filters = runtime::Value();
    n.directCallback = runtime::Value();
    n.graphics = GraphicsList();
    n.text = nullptr;
    n.contentBounds = {};
    n.contentPending = false;
    n.name.clear();
    n.live = false;
    n.id = 0;
    free_.push_back(index);
    --live_;
}

void NodeStore::detach(int child) {
    if (!valid(child)) return;
    int p = at(child).parent;
    if (valid(p)) {
        auto& list = at(p).children;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
        changed(p);
    }
    at(child).parent = -1;
    changed(child);
}

void NodeStore::addChild(int parent, int child) {
    if (!valid(parent) || !valid(child) || parent == child) return;
    // Detaching first keeps a node in one children list at most; adding a child its parent already
    // holds moves it to the top.
    detach(child);
    at(parent).children.push_back(child);
    at(child).parent = parent;
    changed(parent);
}

void NodeStore::removeChildAt(int parent, int index) {
    if (!valid(parent)) return;
    auto& list = at(parent).children;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    int child = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    changed(parent);
    if (valid(child)) at(child).parent = -1;
    changed(child);
}

void NodeStore::setChildIndex(int parent, int child, int index) {
    if (!valid(parent) || !valid(child) || at(child).parent != parent) return;
    auto& list = at(parent).children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
    // Clamped after the child is taken out, so index counts positions among the others: moving a
    // in {a, b, c} to 2 leaves {b, c}, then gives {b, c, a}.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, child);
    changed(parent);
}

void NodeStore::swapChildren(int parent, int i1, int i2) {
    if (!valid(parent)) return;
    auto& list = at(parent).children;
    int n = static_cast<int>(list.size());
    if (i1 < 0 || i2 < 0 || i1 >= n || i2 >= n) return;
    std::swap(list[static_cast<std::size_t>(i1)], list[static_cast<std::size_t>(i2)]);
    changed(parent);
}

Matrix2D NodeStore::localMatrix(int index) const {
    if (!valid(index)) return {};
    const Node& n = at(index);
    double r = n.rotation * DEG;
    double cs = std::cos(r), sn = std::sin(r);
    // Whole turns get an exact identity rotation, since sin of a rounded 2π is not quite 0 and
    // would leave a slight tilt.
    if (std::fmod(n.rotation, 360.0) == 0) {
        cs = 1;
        sn = 0;
    }
    return {cs * n.scaleX, sn * n.scaleX, -sn * n.scaleY, cs * n.scaleY, n.x, n.y};
}

// Splits the matrix into the scales and rotation that localMatrix() rebuilds from, and leaves the
// version alone when nothing differs.
void NodeStore::setLocalMatrix(int index, const Matrix2D& m) {
    if (!valid(index)) return;
    Node& n = at(index);
    double scaleX = std::sqrt(m.a * m.a + m.b * m.b), scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    // A negative determinant means a mirror, which is put on scaleY. {-1, 0, 0, 1} becomes scaleX
    // 1, scaleY -1 and rotation 180, which composes back to the same flip.
    if (m.a * m.d - m.b * m.c < 0) scaleY = -scaleY;
    double rotation = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) / DEG;
    if (n.x == m.tx && n.y == m.ty && n.scaleX == scaleX && n.scaleY == scaleY && n.rotation == rotation) return;
    n.x = m.tx;
    n.y = m.ty;
    n.scaleX = scaleX;
    n.scaleY = scaleY;
    n.rotation = rotation;
    changed(index);
}

// Needs a valid index. With a scroll rect at x = 10 the shift is -10, so content at 10 lands on
// the node's own 0.
Matrix2D NodeStore::contentToNode(int index) const {
    const Node& n = at(index);
    return n.hasScrollRect ? Matrix2D{1, 0, 0, 1, -n.scrollRect.x, -n.scrollRect.y} : Matrix2D{};
}

Matrix2D NodeStore::concatenatedMatrix(int index) const {
    Matrix2D m;
    // Each step puts the next ancestor outside what is gathered so far, so the result takes the
    // node's content coordinates to global ones. An invalid index gives the identity.
    for (int i = index; valid(i); i = at(i).parent) m = localMatrix(i).after(contentToNode(i)).after(m);
    return m;
}

ColorTransform8 NodeStore::concatenatedColor(int index) const {
    ColorTransform8 ct;
    for (int i = index; valid(i); i = at(i).parent) ct = at(i).color.after(ct);
    return ct;
}

Rect2D NodeStore::subtreeBounds(int index, const Matrix2D& toTarget) const {
    const Node& n = at(index);
    // A scroll rect stands for the whole subtree: content and children outside it do not widen the
    // bounds, and a smaller content does not shrink them.
    if (n.hasScrollRect) return n.scrollRect.transformed(toTarget);
    const Rect2D& content = n.content();
    Rect2D r = content.empty() ? Rect2D{} : content.transformed(toTarget);
    for (int c : n.children) {
        if (!valid(c)) continue;
        r = r.united(subtreeBounds(c, toTarget.after(localMatrix(c)).after(contentToNode(c))));
    }
    return r;
}

Rect2D NodeStore::localBounds(int index) const {
    if (!valid(index)) return {};
    // Passing the scroll shift puts the corner of a scroll rect at the node's origin, whatever
    // part of the content it shows.
    return subtreeBounds(index, contentToNode(index));
}

double NodeStore::displayWidth(int index) const {
    if (!valid(index)) return 0;
    // The size is that of the upright box in the parent's space, so a 100 by 50 content turned by
    // 90 degrees is about 50 wide.
    return subtreeBounds(index, localMatrix(index).after(contentToNode(index))).width;
}

double NodeStore::displayHeight(int index) const {
    if (!valid(index)) return 0;
    return subtreeBounds(index, localMatrix(index).after(contentToNode(index))).height;
}

Rect2D NodeStore::bounds(int index, int target, bool) const {
    if (!valid(index)) return {};
    Matrix2D toGlobal = concatenatedMatrix(index);
    // Goes up to global space and back down into the target's content space, so the two nodes need
    // not be related.
    Matrix2D toTarget = valid(target) ? concatenatedMatrix(target).inverted().after(toGlobal) : toGlobal;
    Rect2D r = subtreeBounds(index, toTarget);
    // A node with nothing to show still has a place: its content origin in the target space, with
    // zero size.
    if (r.empty()) {
        double px, py;
        toTarget.apply(0, 0, px, py);
        return {px, py, 0, 0};
    }
    return r;
}

void NodeStore::setDisplayWidth(int index, double w) {
    Rect2D b = localBounds(index);
    // localBounds() leaves out the node's own scale, so the new scale is a plain quotient: 50 wide
    // content asked to be 100 gets scaleX 2. With no width there is nothing to divide by and the
    // scale stays.
    if (b.width > 0 && at(index).scaleX != w / b.width) {
        at(index).scaleX = w / b.width;
        changed(index);
    }
}

void NodeStore::setDisplayHeight(int index, double h) {
    Rect2D b = localBounds(index);
    if (b.height > 0 && at(index).scaleY != h / b.height) {
        at(index).scaleY = h / b.height;
        changed(index);
    }
}

void NodeStore::globalToLocal(int index, double& x, double& y) const {
    Matrix2D inv = concatenatedMatrix(index).inverted();
    double ox, oy;
    inv.apply(x, y, ox, oy);
    x = ox;
    y = oy;
}

void NodeStore::localToGlobal(int index, double& x, double& y) const {
    double ox, oy;
    concatenatedMatrix(index).apply(x, y, ox, oy);
    x = ox;
    y = oy;
}

bool NodeStore::contentHit(int index, double x, double y) const {
    const Node& n = at(index);
    // A node with vector drawing is judged by that drawing alone, even if it also has text.
    if (!n.graphics.empty()) return n.graphics.hits(x, y);
    return !n.content().empty() && n.content().contains(x, y);
}

bool NodeStore::hitShape(int index, double gx, double gy) const {
    const Node& n = at(index);
    if (!n.visible) return false;
    double lx = gx, ly = gy;
    // The global point is handed down unchanged and each node converts it through its own
    // ancestors.
    globalToLocal(index, lx, ly);
    if (n.hasScrollRect && !n.scrollRect.contains(lx, ly)) return false;
    if (contentHit(index, lx, ly)) return true;
    for (int c : n.children)
        if (valid(c) && hitShape(c, gx, gy)) return true;
    return false;
}

bool NodeStore::hitTestPoint(int index, double x, double y, bool shape) const {
    if (!valid(index)) return false;
    if (shape) return hitShape(index, x, y);
    return bounds(index, -1, true).contains(x, y);
}

// Tells apart three results: no hit, a hit with id 0 (something is there but it takes no pointer),
// and a hit with a target's id. The matrix is passed down, so ancestors are not walked again for
// each node.
NodeStore::Pick NodeStore::pickAt(int index, const Matrix2D& contentToGlobal, double gx, double gy) const {
    const Node& n = at(index);
    if (!n.visible) return {false, 0};
    double lx, ly;
    contentToGlobal.inverted().apply(gx, gy, lx, ly);
    if (n.hasScrollRect && !n.scrollRect.contains(lx, ly)) return {false, 0};
    int self = n.mouseEnabled ? n.id : 0;
    // A hit on a child that is no target and holds none (a text with the mouse off) lets the
    // pointer on to the children below it; failing them it is this node's, or, when this node is
    // no target either, it goes up to the first ancestor that is one.
    bool unclaimed = false;
    // Backwards, because the last child is drawn on top and must be asked first.
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) {
        if (!valid(*it)) continue;
        Pick p = pickAt(*it, contentToGlobal.after(localMatrix(*it)).after(contentToNode(*it)), gx, gy);
        if (!p.hit) continue;
        // Without mouseChildren the children's content is the container's own.
        if (!n.mouseChildren) return {true, self};
        if (p.id != 0) return p;
        unclaimed = true;
    }
    if (unclaimed || contentHit(index, lx, ly)) return {true, self};
    return {false, 0};
}

int NodeStore::pick(int root, double x, double y) const {
    if (!valid(root)) return 0;
    // Starts from the root's own transform and ignores any parent it has, so x and y are global
    // when root is the top of its tree.
    Matrix2D toGlobal = localMatrix(root).after(contentToNode(root));
    return pickAt(root, toGlobal, x, y).id;
}

void NodeStore::setMask(int index, int mask) {
    // Compares through maskOf(), so a link to a mask released since counts as no mask.
    if (!valid(index) || maskOf(index) == (valid(mask) ? mask : -1)) return;
    // Whether a node is some node's mask decides whether it is drawn as itself.
    if (int old = maskOf(index); old >= 0) {
        --at(old).maskUsers;
        changed(old);
    }
    if (valid(mask)) {
        ++at(mask).maskUsers;
        changed(mask);
    }
    changed(index);
    at(index).mask = valid(mask) ? mask : -1;
    at(index).maskId = valid(mask) ? at(mask).id : 0;
}

int NodeStore::maskOf(int index) const {
    if (!valid(index)) return -1;
    int m = at(index).mask;
    // The stored id must still match: a released mask's slot may hold another node by now.
    return valid(m) && at(m).id == at(index).maskId ? m : -1;
}

}  // namespace media
