/*
 * Stores and looks up classes, ProgIDs, type libraries and interfaces as sections of one registry
 * file. Each change reads the file, edits the sections in memory and writes it back, all under
 * changeMutex; lookups read the file and build their result from it without keeping anything
 * between calls. Sections refer to each other by id: a ProgID section leads to its class, and an
 * interface section names its type library and version, which is how the interfaces of a library
 * are found again.
 */
#include "platform/component/registry.h"
#include "platform/text.h"
#include "registryfile.h"

#include <charconv>
#include <mutex>
#include <tuple>

namespace plat::com {

namespace {

// One change at a time within the process: each is a read, a change in memory and one write.
std::mutex changeMutex;

std::string classSection(const Guid& id) {
    return "CLSID\\" + id.toString();
}
std::string progIdSection(std::string_view progId) {
    return "ProgID\\" + std::string(progId);
}
std::string interfaceSection(const Guid& iid) {
    return "Interface\\" + iid.toString();
}

// Both parts are hexadecimal, so version 1.10 is written as "1.a"; versionValue reads them back in
// base 16.
std::string versionText(std::uint16_t major, std::uint16_t minor) {
    return formatHexLower(major) + "." + formatHexLower(minor);
}

std::string typeLibSection(const Guid& libId, std::uint16_t major, std::uint16_t minor) {
    return "TypeLib\\" + libId.toString() + "\\" + versionText(major, minor);
}

// Empty both when the key is missing and when its text does not parse as a Guid.
std::optional<Guid> guidValue(const RegistryFile::Section& s, std::string_view key) {
    const auto text = s.get(key);
    return text ? Guid::parse(*text) : std::nullopt;
}

// A missing key reads as 0, the same as a text with no leading digits.
int intValue(const RegistryFile::Section& s, std::string_view key) {
    const auto text = s.get(key);
    return text ? parseLeadingInt(*text) : 0;
}

// Reads what versionText writes: "1.a" gives {1, 10}. A missing key gives {0, 0}, and a text
// without a dot is taken as the major part with minor 0.
std::pair<std::uint16_t, std::uint16_t> versionValue(const RegistryFile::Section& s, std::string_view key) {
    const std::string text = s.get(key).value_or("0.0");
    const auto dot = text.find('.');
    const auto part = [](std::string_view p) {
        std::uint16_t v = 0;
        // On text that is no number, or one beyond 16 bits, from_chars leaves v as it was, so the
        // part reads as 0.
        std::from_chars(p.data(), p.data() + p.size(), v, 16);
        return v;
    };
    return {part(std::string_view(text).substr(0, dot)),
            dot == std::string::npos ? std::uint16_t{0} : part(std::string_view(text).substr(dot + 1))};
}

} // namespace

bool registerClass(const ClassRegistration& entry) {
    const std::lock_guard lock(changeMutex);
    // The read belongs under the lock too: if two threads both read before either wrote, the
    // second write would drop the first one's change.
    auto registry = RegistryFile::read(registryFile());
    auto& cls = registry.replace(classSection(entry.classId));
    cls.set("TypeName", entry.typeName);
    // Without a ProgID neither this key nor the ProgID section is written, and findClass then
    // reports an empty progId.
    if (!entry.progId.empty()) {
        cls.set("ProgID", entry.progId);
    }
    cls.set("InprocServer32", entry.library.string());
    cls.set("ThreadingModel", entry.threadingModel);
    if (entry.control) {
        cls.set("Control", "1");
        cls.set("MiscStatus", formatInt(entry.miscStatus));
        if (entry.toolboxBitmap != 0) {
            // The path and the id share one value, such as "/lib/x.so, 7"; findClass takes the id
            // from behind the last comma.
            cls.set("ToolboxBitmap32", entry.library.string() + ", " + formatInt(entry.toolboxBitmap));
        }
    }
    // The version is stored just for a class with a type library; for others findClass reports
    // 0.0.
    if (entry.typeLib) {
        cls.set("TypeLib", entry.typeLib->toString());
        cls.set("Version", versionText(entry.typeLibMajor, entry.typeLibMinor));
    }
    if (!entry.progId.empty()) {
        // The way back from name to class: classIdFromProgId reads CLSID from this section.
        auto& prog = registry.replace(progIdSection(entry.progId));
        prog.set("TypeName", entry.typeName);
        prog.set("CLSID", entry.classId.toString());
    }
    return registry.write();
}

// The ProgID section goes only when the caller names it; the class's own ProgID entry is not
// consulted. The result tells whether the file was written, not whether the class was there.
bool unregisterClass(const Guid& classId, std::string_view progId) {
    const std::lock_guard lock(changeMutex);
    auto registry = RegistryFile::read(registryFile());
    registry.remove(classSection(classId));
    if (!progId.empty()) {
        registry.remove(progIdSection(progId));
    }
    return registry.write();
}

bool registerTypeLib(const TypeLibRegistration& entry) {
    const std::lock_guard lock(changeMutex);
    auto registry = RegistryFile::read(registryFile());
    auto& lib = registry.replace(typeLibSection(entry.libId, entry.major, entry.minor));
    lib.set("Name", entry.name);
    lib.set("HelpString", entry.helpString);
    lib.set("HelpFile", entry.helpFile);
    lib.set("Locale", formatInt(entry.locale));
    lib.set("Path", entry.library.string());
    for (const auto& itf : entry.interfaces) {
        // The section name holds the iid alone, without a version, so an interface belongs to the
        // library version registered last.
        auto& s = registry.replace(interfaceSection(itf.iid));
        s.set("Name", itf.name);
        s.set("HelpString", itf.helpString);
        s.set("TypeLib", entry.libId.toString());
        s.set("Version", versionText(entry.major, entry.minor));
    }
    return registry.write();
}

// Removes one version of a library along with the interfaces that still point to it. An unknown
// version or a different locale gives false before anything is changed or written.
bool unregisterTypeLib(const Guid& libId, std::uint16_t major, std::uint16_t minor, std::uint32_t locale) {
    const std::lock_guard lock(changeMutex);
    auto registry = RegistryFile::read(registryFile());
    const auto name = typeLibSection(libId, major, minor);
    const auto* lib = registry.find(name);
    if (lib == nullptr || static_cast<std::uint32_t>(intValue(*lib, "Locale")) != locale) {
        return false;
    }
    // Names are collected first and removed afterwards, because the pointers from findPrefix refer
    // to sections of the registry being changed.
    std::vector<std::string> interfaces;
    for (const auto* s : registry.findPrefix("Interface\\")) {
        // Both library and version must match: an interface since registered again by version 2.0
        // stays when 1.0 is removed.
        if (guidValue(*s, "TypeLib") == libId && versionValue(*s, "Version") == std::pair{major, minor}) {
            interfaces.push_back(s->name);
        }
    }
    registry.remove(name);
    for (const auto& s : interfaces) {
        registry.remove(s);
    }
    return registry.write();
}

// Empty only when the class has no section; missing values within it become empty strings, zeros
// or an empty typeLib, so callers check library before loading it.
std::optional<ClassRegistration> findClass(const Guid& classId) {
    const auto registry = RegistryFile::read(registryFile());
    const auto* s = registry.find(classSection(classId));
    if (s == nullptr) {
        return std::nullopt;
    }
    ClassRegistration entry;
    entry.classId = classId;
    entry.progId = s->get("ProgID").value_or("");
    entry.typeName = s->get("TypeName").value_or("");
    entry.library = s->get("InprocServer32").value_or("");
    entry.threadingModel = s->get("ThreadingModel").value_or("");
    entry.control = intValue(*s, "Control") != 0;
    entry.miscStatus = static_cast<std::uint32_t>(intValue(*s, "MiscStatus"));
    const auto bitmap = s->get("ToolboxBitmap32").value_or("");
    // The last comma counts, since the path may hold commas itself: "/a,b.so, 7" leaves " 7", and
    // parseLeadingInt skips the blank and gives 7. Without a comma the id is 0.
    const auto comma = bitmap.rfind(',');
    entry.toolboxBitmap =
        comma == std::string::npos ? 0 : parseLeadingInt(std::string_view(bitmap).substr(comma + 1));
    entry.typeLib = guidValue(*s, "TypeLib");
    std::tie(entry.typeLibMajor, entry.typeLibMinor) = versionValue(*s, "Version");
    return entry;
}

std::optional<Guid> classIdFromProgId(std::string_view progId) {
    const auto registry = RegistryFile::read(registryFile());
    const auto* s = registry.find(progIdSection(progId));
    return s != nullptr ? guidValue(*s, "CLSID") : std::nullopt;
}

// The version must match exactly, as it is part of the section name: asking for 1.0 does not find
// 1.1.
std::optional<TypeLibRegistration> findTypeLib(const Guid& libId, std::uint16_t major, std::uint16_t minor) {
    const auto registry = RegistryFile::read(registryFile());
    const auto* s = registry.find(typeLibSection(libId, major, minor));
    if (s == nullptr) {
        return std::nullopt;
    }
    TypeLibRegistration entry;
    entry.libId = libId;
    entry.major = major;
    entry.minor = minor;
    entry.locale = static_cast<std::uint32_t>(intValue(*s, "Locale"));
    entry.name = s->get("Name").value_or("");
    entry.helpString = s->get("HelpString").value_or("");
    entry.helpFile = s->get("HelpFile").value_or("");
    entry.library = s->get("Path").value_or("");
    for (const auto* itf : registry.findPrefix("Interface\\")) {
        // The iid is stored nowhere but in the section name, so it is parsed from what follows the
        // prefix; a section whose name does not parse is passed over.
        const auto iid =
            Guid::parse(std::string_view(itf->name).substr(std::string_view("Interface\\").size()));
        if (iid && guidValue(*itf, "TypeLib") == libId &&
            versionValue(*itf, "Version") == std::pair{major, minor}) {
            entry.interfaces.push_back(
                {*iid, itf->get("Name").value_or(""), itf->get("HelpString").value_or("")});
        }
    }
    return entry;
}

} // namespace plat::com
