// libklondike.so as an Android app's Java VM meets it: System.loadLibrary opens the file, looks up
// JNI_OnLoad by name and calls it with the VM.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <link.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

// The system log as the module writes it: this program's own __android_log_print, which the
// module's reference binds to before liblog's (the program exports it), records each line.
struct SystemLogLine {
    int priority;
    std::string tag;
    std::string text;
};
std::vector<SystemLogLine> systemLogLines;

extern "C" __attribute__((visibility("default"))) int __android_log_print(int priority,
                                                                          const char* tag,
                                                                          const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    systemLogLines.push_back({priority, tag, text});
    return 1;
}

namespace {

// The names of the symbols that an ELF shared library defines for others (its dynamic symbol
// table less what it takes from elsewhere); throws on a file that is not one.
std::vector<std::string> exportedSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    const auto at = [&](size_t offset, size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset) {
            throw std::runtime_error("cut short: " + path);
        }
        return bytes.data() + offset;
    };
    ElfW(Ehdr) header;
    std::memcpy(&header, at(0, sizeof header), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_type != ET_DYN) {
        throw std::runtime_error("not a shared library: " + path);
    }
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&sections[i], at(header.e_shoff + i * header.e_shentsize, sizeof(ElfW(Shdr))),
                    sizeof(ElfW(Shdr)));
    }
    std::vector<std::string> names;
    for (const ElfW(Shdr) & table : sections) {
        if (table.sh_type != SHT_DYNSYM || table.sh_link >= sections.size()) {
            continue;
        }
        const ElfW(Shdr)& strings = sections[table.sh_link];
        for (size_t offset = 0; offset + sizeof(ElfW(Sym)) <= table.sh_size;
             offset += sizeof(ElfW(Sym))) {
            ElfW(Sym) symbol;
            std::memcpy(&symbol, at(table.sh_offset + offset, sizeof symbol), sizeof symbol);
            const unsigned bind = ELF32_ST_BIND(symbol.st_info);  // the same for both classes;
            const unsigned type = ELF32_ST_TYPE(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || bind == STB_LOCAL || type == STT_SECTION ||
                type == STT_FILE || symbol.st_name >= strings.sh_size) {
                continue;
            }
            names.emplace_back(at(strings.sh_offset + symbol.st_name, 1));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A Java VM that has no thread attached and attaches none: what the bridge meets when it asks a
// VM that is going away. Only the two calls the bridge makes are filled in.
jint detachedGetEnv(JavaVM*, void** env, jint) {
    *env = nullptr;
    return JNI_EDETACHED;
}
// Android's jni.h passes the environment as JNIEnv**, the JDK's as void**.
template <typename EnvPointer>
jint refusedAttach(JavaVM*, EnvPointer env, void*) {
    *env = nullptr;
    return JNI_ERR;
}

TEST(ModuleLibrary, ExportsOnlyTheJniEntryPoint) {
    EXPECT_EQ(exportedSymbols(KLONDIKE_MODULE_FILE), std::vector<std::string>{"JNI_OnLoad"});
}

TEST(ModuleLibrary, ReadsTheSymbolsOfALibraryThatExportsMany) {
    // The reader itself, on a library known to export much: the C library this test runs on.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::strlen), &info), 0);
    const std::vector<std::string> names = exportedSymbols(info.dli_fname);
    EXPECT_GT(names.size(), 100u) << info.dli_fname;
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "strlen")) << info.dli_fname;
    EXPECT_THROW(exportedSymbols(KLONDIKE_MODULE_FILE ".missing"), std::runtime_error);
}

TEST(ModuleLibrary, LoadsAndItsStartHookStartsTheGame) {
    void* library = dlopen(KLONDIKE_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using OnLoad = jint (*)(JavaVM*, void*);
    const auto onLoad = reinterpret_cast<OnLoad>(dlsym(library, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr) << "the hook was dropped";
    EXPECT_EQ(dlsym(library, "_ZN8klondike11nativeStartEv"), nullptr) << "the game is not shown";

    // JNIInvokeInterface in Android's jni.h, JNIInvokeInterface_ in the JDK's.
    std::remove_cv_t<std::remove_pointer_t<decltype(JavaVM::functions)>> functions{};
    functions.GetEnv = detachedGetEnv;
    functions.AttachCurrentThread = refusedAttach;
    JavaVM vm{};
    vm.functions = &functions;
    testing::internal::CaptureStderr();
    EXPECT_EQ(onLoad(&vm, nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(onLoad(&vm, nullptr), JNI_VERSION_1_6) << "a second load replaces the application";
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("native start: creating the application"), std::string::npos) << log;
    // On Android the start line goes to the system log: debug priority, tag "main".
    ASSERT_FALSE(systemLogLines.empty());
    EXPECT_EQ(systemLogLines.front().priority, 3);
    EXPECT_EQ(systemLogLines.front().tag, "main");
    EXPECT_EQ(systemLogLines.front().text, "native start: creating the application");
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
