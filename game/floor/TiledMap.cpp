/*
 * Turns map file text into a checked TiledMap. createMaps fetches the two premade maps and hands
 * their text to read, which loads the tilesets, then the layers, then the rain areas. Layer data
 * goes through base64 decoding, decompression and a length check before convert turns it into tile
 * ids. The ids are checked last, because that needs the finished layers and the tilesets together.
 * Errors found on the way go through fail, which throws, so a caller gets a complete map or none.
 */
#include "TiledMap.h"

#include <pugixml.hpp>

#include <charconv>
#include <limits>

#include "Base64.h"
#include "framework/assets/Assets.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "platform/runtime/Thrown.h"

namespace game {

using runtime::Ref;

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& message) {
    runtime::Thrown::text("Map file " + file + ": " + message);
}

// A decimal attribute; 0 when it does not parse.
int decimal(const pugi::xml_node& node, const char* name) {
    const char* text = node.attribute(name).value();
    int value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    // On failure or overflow from_chars leaves value at 0. It stops at the first character that is
    // not a digit, so "12.5" gives 12.
    std::from_chars(text, end, value);
    return value;
}

std::string fileName(const std::string& source) {
    const size_t slash = source.rfind('/');
    return slash == std::string::npos ? source : source.substr(slash + 1);
}

// Expects the encoded text in the layer's first child element. The result holds exactly width x
// height ids.
std::vector<uint32_t> layerData(const std::string& file, const pugi::xml_node& layer, int width, int height) {
    const std::string name = layer.attribute("name").value();
    // The limit also keeps the byte count within an int: 4096 x 4096 cells of 4 bytes are 67108864
    // bytes, and convert computes its offsets as int.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        fail(file, "layer \"" + name + "\" has the size " + std::to_string(width) + " x " + std::to_string(height));
    auto bytes = Base64::decode(layer.first_child().text().get());
    try {
        bytes->uncompress();
    } catch (const std::exception& e) {
        fail(file, "layer \"" + name + "\" holds no readable compressed data (" + e.what() + ")");
    }
    const int64_t want = int64_t{width} * height * 4;
    // convert reads 4 bytes per cell without looking at the length, so a wrong size has to be
    // stopped here. A 20 x 10 layer needs exactly 800 bytes.
    if (bytes->getLength() != want)
        fail(file, "layer \"" + name + "\" holds " + std::to_string(bytes->getLength()) + " bytes, " +
                       std::to_string(want) + " expected for " + std::to_string(width) + " x " + std::to_string(height));
    return TiledMap::convert(bytes, width, height);
}

// Every id must belong to a tile of its tileset.
void checkIds(const std::string& file, const TiledMap& map) {
    for (const auto& layer : map.layers)
        for (size_t k = 0; k < layer->tileData.size(); ++k) {
            const uint32_t gid = layer->tileData[k];
            if (gid == 0) continue;
            const TiledTileset* owner = nullptr;
            // The last tileset in file order that starts at or below the id wins, which relies on
            // tilesets being listed by rising first id. With first ids 1 and 101, id 100 belongs
            // to the first and id 101 is tile 0 of the second.
            for (const auto& t : map.tilesets)
                if (t->firstID >= 0 && static_cast<uint32_t>(t->firstID) <= gid) owner = t.get();
            if (!owner || gid - static_cast<uint32_t>(owner->firstID) >= static_cast<uint32_t>(owner->tileCount()))
                fail(file, "layer \"" + layer->name + "\" cell (" + std::to_string(k % map.width) + ", " +
                               std::to_string(k / map.width) + ") holds tile id " + std::to_string(gid) +
                               ", which no tileset holds");
        }
}

}  // namespace

TiledMap::TiledMap(int width, int height, std::vector<Ref<TiledTileset>> tilesets, std::vector<Ref<TiledLayer>> layers,
                   std::vector<Ref<RainRect>> rainRects)
    : width(width), height(height), tilesets(std::move(tilesets)), layers(std::move(layers)),
      rainRects(std::move(rainRects)) {}

void TiledMap::createMaps() {
    ImageLoader load = [](const std::string& id) { return PixelSmoother::smoothAsset(runtime::String(id)); };
    // TOWN and BAR are assigned after both files were read, so an error in the second leaves both
    // as they were.
    std::vector<Ref<TiledMap>> maps;
    for (const char* file : {"assets/tiled/town.tmx", "assets/tiled/bar.tmx"}) {
        runtime::String text = framework::Assets::getText(runtime::String(file));
        if (text.isNull()) fail(file, "not found among the assets");
        maps.push_back(read(file, text.str(), load));
    }
    TOWN = maps[0];
    BAR = maps[1];
}

Ref<TiledMap> TiledMap::read(const std::string& file, std::string_view text, const ImageLoader& loadImage) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) fail(file, std::string("not readable XML (") + parsed.description() + ")");
    const pugi::xml_node map = doc.child("map");
    if (!map) fail(file, "has no map element");

    std::vector<Ref<TiledTileset>> tilesets;
    for (const pugi::xml_node& t : map.children("tileset")) {
        // The directory part of the source is dropped: "../img/a.png" becomes
        // "assets/x2/tiled/a.png".
        const std::string id = "assets/x2/tiled/" + fileName(t.first_child().attribute("source").value());
        Ref<framework::BitmapData> image = loadImage(id);
        if (!image) fail(file, "tileset \"" + std::string(t.attribute("name").value()) + "\" has no picture " + id);
        tilesets.push_back(runtime::make<TiledTileset>(t.attribute("name").value(), decimal(t, "firstgid"), image));
    }

    std::vector<Ref<TiledLayer>> layers;
    int width = 0, height = 0;
    for (const pugi::xml_node& l : map.children("layer")) {
        const int w = decimal(l, "width"), h = decimal(l, "height");
        // The map keeps a single width and height for its layers, so the first layer sets the size
        // and later ones must match it.
        if (!layers.empty() && (w != width || h != height))
            fail(file, "layer \"" + std::string(l.attribute("name").value()) + "\" is " + std::to_string(w) + " x " +
                           std::to_string(h) + ", the layers before it " + std::to_string(width) + " x " +
                           std::to_string(height));
        width = w;
        height = h;
        layers.push_back(runtime::make<TiledLayer>(l.attribute("name").value(), layerData(file, l, w, h)));
    }

    if (layers.empty()) fail(file, "has no layers");

    // Rain areas lie on the map, and their summed area (the floor's total weight) fits an Int.
    std::vector<Ref<RainRect>> rain;
    // Computed in 64 bits so that neither these products nor the sums with object coordinates
    // below can overflow.
    const int64_t mapWidth = int64_t{width} * C::TILE_SIZE, mapHeight = int64_t{height} * C::TILE_SIZE;
    int64_t total = 0;
    for (const pugi::xml_node& g : map.children("objectgroup")) {
        if (std::string_view(g.attribute("name").value()) != "rain") continue;
        for (const pugi::xml_node& o : g.children("object")) {
            const int64_t ox = decimal(o, "x"), oy = decimal(o, "y"), ow = decimal(o, "width"), oh = decimal(o, "height");
            const std::string area = "a rain area of " + std::to_string(ow) + " x " + std::to_string(oh) +
                                     " pixels at (" + std::to_string(ox) + ", " + std::to_string(oy) + ")";
            // The rain rectangle is inset by 3 pixels on each side, so a side needs more than 6
            // pixels to leave something.
            if (ow <= 6 || oh <= 6) fail(file, area + " is too small");
            if (ox < 0 || oy < 0 || ox + ow > mapWidth || oy + oh > mapHeight)
                fail(file, area + " lies past the map of " + std::to_string(mapWidth) + " x " +
                               std::to_string(mapHeight) + " pixels");
            const int64_t inset = (ow - 6) * (oh - 6);
            if (total + inset > std::numeric_limits<int>::max())
                fail(file, area + " brings the rain areas' summed size past " +
                               std::to_string(std::numeric_limits<int>::max()) + " pixels");
            auto r = runtime::make<RainRect>(static_cast<int>(ox + 3), static_cast<int>(oy + 3), static_cast<int>(ow - 6),
                                             static_cast<int>(oh - 6));
            // The weight is the summed size of the areas before this one, not its own size. Areas
            // of 46 x 26 and 16 x 16 shrink to 800 and 100 pixels and get the weights 0 and 800,
            // so weights rise in list order.
            r->weight = static_cast<int>(total);
            total += inset;
            rain.push_back(r);
        }
    }

    auto result = runtime::make<TiledMap>(width, height, std::move(tilesets), std::move(layers), std::move(rain));
    checkIds(file, *result);
    return result;
}

std::vector<uint32_t> TiledMap::convert(const Ref<framework::ByteArray>& bytes, int width, int height) {
    // Negative sizes count as 0; cast directly to size_t they would ask for a huge vector.
    std::vector<uint32_t> ids(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)));
    for (size_t k = 0; k < ids.size(); ++k) {
        const int at = static_cast<int>(k * 4);
        // The lowest byte comes first: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. The casts come
        // before the shifts so that the top byte is shifted as an unsigned value.
        ids[k] = static_cast<uint32_t>(bytes->get_(at)) | static_cast<uint32_t>(bytes->get_(at + 1)) << 8 |
                 static_cast<uint32_t>(bytes->get_(at + 2)) << 16 | static_cast<uint32_t>(bytes->get_(at + 3)) << 24;
    }
    return ids;
}

}  // namespace game
