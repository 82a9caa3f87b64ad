#pragma once
// Fills a C++ record from an XML document by element name, the way a standard XML serializer reads a
// plain record: the root's name must match (no namespace), known child elements fill their property,
// unknown ones are ignored, absent ones leave the default. A failure leaves the caller's record as it
// was and says why.
//
//   auto item = engine::XmlSchema<VideoReward>("VideoReward").Int("ID", &VideoReward::ID)
//                   .String("Name", &VideoReward::Name);
//   auto schema = engine::XmlSchema<VideoRewards>("VideoRewards")
//                     .List("VideoRewardsList", &VideoRewards::VideoRewardList, item);
//   if (auto r = schema.Read(body, rewards); !r) Log::Error("{}", r.error);
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Documents larger than this are refused unread, as the web client caps document bodies.
inline constexpr std::size_t kXmlDocumentMaxBytes = 256 * 1024;

// The outcome of reading a document: empty `error` on success.
struct XmlReadResult {
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

namespace xml_detail {
// Parses `xml` after refusing documents over `maxBytes`, DOCTYPE declarations, references to entities
// other than the five predefined ones, and more or less than one root element. Empty on success.
std::string LoadDocument(std::string_view xml, std::size_t maxBytes, pugi::xml_document& doc);
// The element's character content (text and CDATA); an error when it holds child elements.
std::string ReadText(pugi::xml_node element, const std::string& path, std::string& out);
// An integer as XML Schema writes one: optional sign, decimal digits, surrounding white space allowed.
std::string ParseInt32(std::string_view text, const std::string& path, std::int32_t& out);
}  // namespace xml_detail

// How a record type T maps to the elements of a document whose root (or list item) is `elementName`.
template <class T>
class XmlSchema {
  public:
    explicit XmlSchema(std::string elementName) : element_(std::move(elementName)) {}

    const std::string& ElementName() const { return element_; }
    // Replaces the document byte cap (kXmlDocumentMaxBytes).
    XmlSchema& MaxBytes(std::size_t bytes) {
        maxBytes_ = bytes;
        return *this;
    }

    // A 32-bit integer property filled from child element `name`.
    XmlSchema& Int(std::string name, std::int32_t T::*member) {
        return Add(std::move(name), [member](pugi::xml_node e, T& r, const std::string& path) {
            std::string text;
            if (auto err = xml_detail::ReadText(e, path, text); !err.empty()) return err;
            return xml_detail::ParseInt32(text, path, r.*member);
        });
    }
    // A string property filled with the element's text; an empty element gives an empty string.
    XmlSchema& String(std::string name, std::string T::*member) {
        return Add(std::move(name), [member](pugi::xml_node e, T& r, const std::string& path) {
            return xml_detail::ReadText(e, path, r.*member);
        });
    }
    // A nullable string: no value until its element appears.
    XmlSchema& String(std::string name, std::optional<std::string> T::*member) {
        return Add(std::move(name), [member](pugi::xml_node e, T& r, const std::string& path) {
            std::string text;
            auto err = xml_detail::ReadText(e, path, text);
            if (err.empty()) r.*member = std::move(text);
            return err;
        });
    }
    // A list property: element `listName` holds repeated `item.ElementName()` elements, each read with
    // `item`, in document order. A missing list element leaves "no list"; an empty one gives an empty list.
    template <class Item>
    XmlSchema& List(std::string listName, std::optional<std::vector<Item>> T::*member, XmlSchema<Item> item) {
        return Add(std::move(listName),
                   [member, item = std::move(item)](pugi::xml_node e, T& r, const std::string& path) {
                       std::vector<Item> items;
                       if (auto err = item.ReadItems(e, path, items); !err.empty()) return err;
                       r.*member = std::move(items);
                       return std::string();
                   });
    }
    // A list property whose absence reads as an empty list.
    template <class Item>
    XmlSchema& List(std::string listName, std::vector<Item> T::*member, XmlSchema<Item> item) {
        return Add(std::move(listName),
                   [member, item = std::move(item)](pugi::xml_node e, T& r, const std::string& path) {
                       std::vector<Item> items;
                       if (auto err = item.ReadItems(e, path, items); !err.empty()) return err;
                       r.*member = std::move(items);
                       return std::string();
                   });
    }

    // Reads `xml` into a fresh T and, only when the whole document is valid, assigns it to `record`.
    XmlReadResult Read(std::string_view xml, T& record) const {
        pugi::xml_document doc;
        if (auto err = xml_detail::LoadDocument(xml, maxBytes_, doc); !err.empty()) return {std::move(err)};
        pugi::xml_node root = doc.document_element();
        if (element_ != root.name()) {
            return {"the root element is <" + std::string(root.name()) + ">, expected <" + element_ + ">"};
        }
        if (pugi::xml_attribute ns = root.attribute("xmlns"); ns && *ns.value()) {
            return {"the root element <" + element_ + "> is in namespace '" + ns.value() +
                    "', expected none"};
        }
        T fresh{};
        if (auto err = ReadElement(root, element_, fresh); !err.empty()) return {std::move(err)};
        record = std::move(fresh);
        return {};
    }

    // Fills `record` from the children of `element` (its name already matched); `path` names it in errors.
    std::string ReadElement(pugi::xml_node element, const std::string& path, T& record) const {
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            for (const Field& f : fields_) {
                if (f.name != child.name()) continue;
                if (auto err = f.read(child, record, path + "/" + f.name); !err.empty()) return err;
                break;
            }
        }
        return {};
    }

    // Reads every `ElementName()` child of `list`, in order; other children are ignored.
    std::string ReadItems(pugi::xml_node list, const std::string& path, std::vector<T>& out) const {
        std::size_t index = 0;
        for (pugi::xml_node child : list.children(element_.c_str())) {
            ++index;
            T value{};
            const std::string itemPath = path + "/" + element_ + "[" + std::to_string(index) + "]";
            if (auto err = ReadElement(child, itemPath, value); !err.empty()) return err;
            out.push_back(std::move(value));
        }
        return {};
    }

  private:
    struct Field {
        std::string name;
        std::function<std::string(pugi::xml_node, T&, const std::string&)> read;
    };
    XmlSchema& Add(std::string name,
                   std::function<std::string(pugi::xml_node, T&, const std::string&)> read) {
        fields_.push_back({std::move(name), std::move(read)});
        return *this;
    }

    std::string element_;
    std::size_t maxBytes_ = kXmlDocumentMaxBytes;
    std::vector<Field> fields_;
};

}  // namespace engine
