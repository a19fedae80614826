/*
 * Binary interface between the host program, its plug-ins and the two support
 * libraries libkv_dlg.so (dialogs) and libplgsdk_vrm.so (plug-in support), and
 * the small string library libvrm_widestring.so that every module links.
 *
 * Plain C, so that modules built separately (and in other languages) agree to
 * the byte. The layouts below are fixed for x86-64 Linux (LP64): pointers are 8
 * bytes, so every text field takes 8 bytes; the offsets are asserted at the end
 * of this header and every module that includes it checks them when it builds.
 *
 * Texts
 *   A text is a VrmWideString: UTF-16 code units allocated by
 *   VrmWideStringAlloc, with the number of code units in the 4 bytes before
 *   the first unit and a terminating zero unit after the last. A null pointer
 *   is the empty text. Every text passed to a function of this interface must
 *   come from VrmWideStringAlloc (or be null): the length is read from its
 *   prefix. A string literal is not a VrmWideString.
 *
 * Ownership
 *   - A function copies every text it receives and never frees a text of its
 *     caller. Lists passed in (file types, button captions, command links) are
 *     only read during the call.
 *   - A text, record or list result is written through a pointer that the
 *     caller passes as the first argument; the function returns that pointer.
 *     The result is newly allocated and belongs to the caller, who frees texts
 *     with VrmWideStringFree and draw lists with FreeDBResults.
 *   - Writing a result releases what the result variable held before. So a
 *     result variable must start zeroed (or hold an earlier result of this
 *     interface); it can then be reused without leaking.
 *
 * Arguments
 *   Byte and boolean arguments are int32_t; only their low byte is read
 *   (kind 0x107 reads as 7; a boolean is true when its low byte is not 0).
 *   Window arguments (VrmWindow) are the caller's QWidget pointer, passed
 *   opaquely; null means no parent window.
 *
 * Threads and windows
 *   The dialog functions (and FormDialogCenter) must be called on the thread of
 *   the process's QApplication, which the host creates before it loads any
 *   plug-in. Without a QApplication, or from another thread, a dialog cannot
 *   be shown: the function returns its "cancelled" answer (described with each
 *   function) without showing anything.
 *
 * No function lets an exception or a failure escape: each one catches
 * everything and answers as described below.
 */
#ifndef VRM_PLUGIN_ABI_H
#define VRM_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#define VRM_ABI_EXPORT __attribute__((visibility("default")))

typedef char16_t VrmWideChar;
typedef VrmWideChar* VrmWideString;
typedef void* VrmWindow;

/* ---- libvrm_widestring.so ------------------------------------------------ */

/* A new text of `length` code units copied from `chars` (zero-filled when
 * `chars` is null). Length 0 gives null, the empty text. Null also when the
 * memory cannot be had. */
VRM_ABI_EXPORT VrmWideString VrmWideStringAlloc(const VrmWideChar* chars, uint32_t length);
/* Frees a text of VrmWideStringAlloc; null is ignored. */
VRM_ABI_EXPORT void VrmWideStringFree(VrmWideString text);
/* The number of code units of a text; 0 for null. */
VRM_ABI_EXPORT uint32_t VrmWideStringLength(const VrmWideChar* text);

/* ---- Records and lists ---------------------------------------------------- */

/* Result of DialogOpenFile and DialogSaveFile. 16 bytes: Accepted at 0 (1 when
 * the user confirmed), FileName at 8. */
typedef struct TDialogFileResult {
    uint8_t Accepted;
    VrmWideString FileName;
} TDialogFileResult;

/* Result of DialogSelectNumbers. 16 bytes: Accepted at 0, Numbers at 8 (the
 * chosen numbers as two-digit texts separated by one blank, 100 as "00"). */
typedef struct TDialogNumbers {
    uint8_t Accepted;
    VrmWideString Numbers;
} TDialogNumbers;

/* One command link. 16 bytes: Caption at 0, Description at 8. */
typedef struct TButtonsLinks {
    VrmWideString Caption;
    VrmWideString Description;
} TButtonsLinks;

/* Lists passed in: the first element and the number of elements (Items may be
 * null when Count is 0). 16 bytes: Items at 0, Count at 8. */
typedef struct TListFileTypes {
    const VrmWideString* Items; /* each "display name|mask": "Arquivo de Texto (*.txt)|*.txt" */
    int32_t Count;
} TListFileTypes;

typedef struct TListButtonsLinks {
    const TButtonsLinks* Items;
    int32_t Count;
} TListButtonsLinks;

typedef struct TListButtonsCustom {
    const VrmWideString* Items; /* the captions of the buttons */
    int32_t Count;
} TListButtonsCustom;

/* A plug-in's description (filled by its InfoPlugin) and the key of its
 * settings. 80 bytes: PluginID 0, DisplayName 8, Description 16, ReleaseDate 24,
 * Version 32, KindCode 40, Author 48, GroupCode 56, OptionFlag 60, Reserved 64,
 * PluginKey 72. */
typedef struct TKVPluginInfo {
    VrmWideString PluginID;
    VrmWideString DisplayName;
    VrmWideString Description;
    VrmWideString ReleaseDate;
    VrmWideString Version;
    int32_t KindCode;
    VrmWideString Author;
    int32_t GroupCode;
    uint8_t OptionFlag;
    VrmWideString Reserved;
    VrmWideString PluginKey;
} TKVPluginInfo;

/* One draw of the results database. 32 bytes: Concurso 0, Dezenas 8, Data 16,
 * TimeMes 24. Data and TimeMes are 8-bit texts: UTF-8, zero-terminated, with
 * their length in bytes (uint32_t) in the 4 bytes before the first byte; null
 * for the empty text. They belong to the list. */
typedef struct TInfoSorteio {
    int32_t Concurso;
    VrmWideString Dezenas;
    char* Data;
    char* TimeMes; /* the club (TimeMania) or the month (Dia de Sorte) */
} TInfoSorteio;

/* The draws that GetDBResults returns; released with FreeDBResults. 16 bytes:
 * Items at 0, Count at 8. */
typedef struct TResultadoSorteio {
    TInfoSorteio* Items;
    int32_t Count;
} TResultadoSorteio;

/* ---- Codes shared by the task dialogs ----------------------------------- */

/* Icon kinds. Any other value shows no icon and an OK button. */
enum {
    VRM_ICON_NONE = 0,
    VRM_ICON_WARNING = 1,
    VRM_ICON_QUESTION = 2,
    VRM_ICON_INFORMATION = 3,
    VRM_ICON_ERROR = 4
};

/* Answers of TaskDlgSimple and VRMTaskDlgSimple. */
enum { VRM_ANSWER_OK = 0, VRM_ANSWER_YES = 1, VRM_ANSWER_NO = 2, VRM_ANSWER_CANCEL = 3 };

/* Identifiers of TaskDlgButtonCustom and TaskDlgButtonLinks: button i answers
 * VRM_FIRST_CUSTOM_BUTTON + i, link i VRM_FIRST_COMMAND_LINK + i; the Close
 * button of the links dialog answers VRM_CLOSE_BUTTON and the OK button that
 * an empty custom list shows VRM_OK_BUTTON. Esc, the close box, and a dialog
 * that cannot be shown answer VRM_DIALOG_CANCELLED. */
enum {
    VRM_OK_BUTTON = 1,
    VRM_DIALOG_CANCELLED = 2,
    VRM_CLOSE_BUTTON = 8,
    VRM_FIRST_CUSTOM_BUTTON = 100,
    VRM_FIRST_COMMAND_LINK = 200
};

/* ---- libkv_dlg.so ---------------------------------------------------------- */

/* The 100-number selector (01 to 99 and 00 for 100), modal over `parent`.
 * `title` empty gives "Selecione as dezenas". `selectedNumbers` are marked on
 * entry (items split on white space; 1 to 99, "00" and "100" count, anything
 * else is ignored); numbers above `highestNumber` cannot be marked. On OK:
 * Accepted 1 and Numbers the marked numbers, ascending. Otherwise (Cancel,
 * Esc, not shown): Accepted 0 and Numbers left as it was. */
VRM_ABI_EXPORT TDialogNumbers* DialogSelectNumbers(TDialogNumbers* result, VrmWindow parent,
                                                   const VrmWideChar* title,
                                                   const VrmWideChar* selectedNumbers,
                                                   int32_t highestNumber);

/* A message with common buttons by icon kind: question (2) shows Yes and No
 * when `yesNoOnly`, else Yes, No and Cancel; every other kind shows OK.
 * Answers VRM_ANSWER_*; Esc and a dialog that cannot be shown answer
 * VRM_ANSWER_CANCEL. */
VRM_ABI_EXPORT uint8_t TaskDlgSimple(VrmWindow parent, const VrmWideChar* caption,
                                     const VrmWideChar* instruction, const VrmWideChar* content,
                                     int32_t iconKind, int32_t yesNoOnly);

/* A message with one command link per element and a Close button. */
VRM_ABI_EXPORT int32_t TaskDlgButtonLinks(VrmWindow parent, const VrmWideChar* caption,
                                          const VrmWideChar* instruction,
                                          const VrmWideChar* content, int32_t iconKind,
                                          TListButtonsLinks links);

/* A message with one push button per caption (an OK button when none). */
VRM_ABI_EXPORT int32_t TaskDlgButtonCustom(VrmWindow parent, const VrmWideChar* caption,
                                           const VrmWideChar* instruction,
                                           const VrmWideChar* content, int32_t iconKind,
                                           TListButtonsCustom captions);

/* The save dialog. The chosen name takes the extension of the file type
 * selected when the dialog closed ("notes.dat" with "*.txt" gives "notes.txt";
 * a type for all files keeps the name as typed); when that file exists the
 * user is asked before it is replaced. Empty `title` or `defaultFolder` keep
 * the dialog's own. `selectedType` counts from 0. */
VRM_ABI_EXPORT TDialogFileResult* DialogSaveFile(TDialogFileResult* result, VrmWindow parent,
                                                 const VrmWideChar* title,
                                                 const VrmWideChar* defaultFolder,
                                                 TListFileTypes fileTypes, int32_t selectedType);

/* The open dialog: returns the file the user picked, unchanged. */
VRM_ABI_EXPORT TDialogFileResult* DialogOpenFile(TDialogFileResult* result, VrmWindow parent,
                                                 const VrmWideChar* title,
                                                 const VrmWideChar* defaultFolder,
                                                 TListFileTypes fileTypes, int32_t selectedType);

/* ---- libplgsdk_vrm.so ------------------------------------------------------ */

/* Pads every blank-separated item to two characters ("5" gives "05") and,
 * when `sorted`, sorts the items as texts: "100 11 10" gives "10 100 11". */
VRM_ABI_EXPORT VrmWideString* AutoFormatting(VrmWideString* result, const VrmWideChar* text,
                                             int32_t sorted);

/* Opens a local file with the desktop's default application. Silent. */
VRM_ABI_EXPORT void ExecuteFile(const VrmWideChar* fileName);

/* Makes `form` (a QWidget* window of the caller) a window owned by `parent`
 * and centres it over it. Does nothing when either is null. */
VRM_ABI_EXPORT void FormDialogCenter(VrmWindow form, VrmWindow parent);

/* Folders, each with a trailing "/"; an unknown kind gives the empty text.
 * Program data (kind 0 to 6): the product's data folder, Config, Impressao,
 * Tarnelo, Matrizes, Resultados, Som. Documents (kind 0 to 4): the product's
 * folder, Arquivo de Combinacoes, Atualizacoes, Jogos Exportados, Meus Estudos. */
VRM_ABI_EXPORT VrmWideString* GetProgramDataVRM(VrmWideString* result, int32_t kind);
VRM_ABI_EXPORT VrmWideString* GetMyDocumentsVRM(VrmWideString* result, int32_t kind);

/* The name of one of the host's components (kind 0 to 26). */
VRM_ABI_EXPORT VrmWideString* GetNameVRMComponent(VrmWideString* result, int32_t kind);

/* The task dialogs of libkv_dlg.so with the product's window caption. */
VRM_ABI_EXPORT uint8_t VRMTaskDlgSimple(VrmWindow parent, const VrmWideChar* instruction,
                                        const VrmWideChar* content, int32_t iconKind,
                                        int32_t yesNoOnly);
VRM_ABI_EXPORT int32_t VRMTaskDlgButtonLinks(VrmWindow parent, const VrmWideChar* instruction,
                                             const VrmWideChar* content, int32_t iconKind,
                                             TListButtonsLinks links);
VRM_ABI_EXPORT int32_t VRMTaskDlgButtonCustom(VrmWindow parent, const VrmWideChar* instruction,
                                              const VrmWideChar* content, int32_t iconKind,
                                              TListButtonsCustom captions);

/* Per-plug-in settings, kept by the record's PluginID (the other fields are
 * not read). The setters answer 1 when the value was stored, 0 otherwise.
 * The getters answer 0 or the empty text for a missing value and for a value
 * stored with the other type. */
VRM_ABI_EXPORT uint8_t SetValueStr(TKVPluginInfo plugin, const VrmWideChar* name,
                                   const VrmWideChar* text);
VRM_ABI_EXPORT uint8_t SetValueInt(TKVPluginInfo plugin, const VrmWideChar* name, int32_t value);
VRM_ABI_EXPORT VrmWideString* GetValueStr(VrmWideString* result, TKVPluginInfo plugin,
                                          const VrmWideChar* name);
VRM_ABI_EXPORT int32_t GetValueInt(TKVPluginInfo plugin, const VrmWideChar* name);

/* Draw results. Games: 0 Mega Sena, 1 Quina, 2 Dupla Sena (variant 1 the first
 * draw, any other the second), 3 Lotomania, 4 Lotofácil, 5 TimeMania, 6 Dia de
 * Sorte; 7 Personalizado and others have no results.
 * GetDBResultsCount answers the number of stored draws, or -1 when the game
 * has no results or the database cannot be read.
 * GetDBResults answers last - first + 1 elements, element k holding the k-th
 * row found (draws missing from the database leave zeroed elements at the
 * end). An empty list when last < first, when the span exceeds 100000 draws,
 * when the game has no results or when the database cannot be read. */
VRM_ABI_EXPORT int32_t GetDBResultsCount(int32_t game, int32_t variant);
VRM_ABI_EXPORT TResultadoSorteio* GetDBResults(TResultadoSorteio* result, int32_t game,
                                               int32_t variant, int32_t first, int32_t last);
/* Releases a list of GetDBResults with all its texts and leaves it empty. */
VRM_ABI_EXPORT void FreeDBResults(TResultadoSorteio* results);

/* ---- Plug-ins (*.pvr) ------------------------------------------------------ */

/* A plug-in is a module that exports InfoPlugin and RegisterPlugin. The host
 * loads it, reads its description with InfoPlugin, makes its object with
 * RegisterPlugin, gives the object the host's main window with Initialize
 * and then runs its commands with Execute. Every call happens on the thread
 * of the host's QApplication, which exists before the first plug-in loads. */

/* The object's published values. 40 bytes: PluginID 0, Author 8, Copyright 16,
 * Description 24, PluginVersion 32. */
typedef struct TVrmPluginProperties {
    VrmWideString PluginID;
    VrmWideString Author;
    VrmWideString Copyright;
    VrmWideString Description;
    VrmWideString PluginVersion;
} TVrmPluginProperties;

/* One command. 40 bytes: Name 0, Caption 8 (what the host's menu shows),
 * Hint 16, Data 24 (the name of the command's icon, for GetIcon), ShortCut 32
 * (0 for none). */
typedef struct TVrmPluginCommand {
    VrmWideString Name;
    VrmWideString Caption;
    VrmWideString Hint;
    VrmWideString Data;
    int32_t ShortCut;
} TVrmPluginCommand;

/* Answers of Initialize and Execute. */
enum {
    VRM_PLUGIN_OK = 0,
    VRM_PLUGIN_NOT_INITIALIZED = 1, /* Execute before Initialize: nothing ran */
    VRM_PLUGIN_NO_SUCH_COMMAND = 2, /* index outside 0 .. GetCommandCount() - 1 */
    VRM_PLUGIN_FAILED = 3           /* the command failed; errorText says why */
};

/* The version of the table below; a host refuses an object of another one. */
#define VRM_PLUGIN_INTERFACE_VERSION 1

/* The plug-in object: a table of functions, each taking the object itself.
 * 72 bytes: Size 0, InterfaceVersion 4, Instance 8, GetProperties 16,
 * GetCommandCount 24, GetCommand 32, GetIcon 40, Initialize 48, Execute 56,
 * Release 64. */
typedef struct TVrmPlugin TVrmPlugin;
struct TVrmPlugin {
    uint32_t Size;             /* sizeof(TVrmPlugin) as the plug-in was built */
    uint32_t InterfaceVersion; /* VRM_PLUGIN_INTERFACE_VERSION */
    void* Instance;            /* the plug-in's own state; the host leaves it alone */
    /* Writes the published values into `result` (a result record). */
    TVrmPluginProperties* (*GetProperties)(TVrmPluginProperties* result, TVrmPlugin* plugin);
    int32_t (*GetCommandCount)(TVrmPlugin* plugin);
    /* Writes command `index` into `result`; an index outside the commands
     * gives an empty record. */
    TVrmPluginCommand* (*GetCommand)(TVrmPluginCommand* result, TVrmPlugin* plugin, int32_t index);
    /* Copies the PNG image called `name` (a command's Data, or "ICON_DLL" for
     * the plug-in's own icon) into `buffer` when it has `capacity` bytes or
     * more; answers the image's size, 0 when there is no such image. A null
     * buffer asks for the size only. */
    int32_t (*GetIcon)(TVrmPlugin* plugin, const VrmWideChar* name, uint8_t* buffer,
                       int32_t capacity);
    /* Keeps the host's main window (a QWidget*, over which the command windows
     * are centred) and the module's file name. Answers VRM_PLUGIN_OK. */
    int32_t (*Initialize)(TVrmPlugin* plugin, VrmWindow mainWindow, const VrmWideChar* fileName);
    /* Runs command `index`: opens its window modally over the main window and
     * returns when the window has closed. On VRM_PLUGIN_FAILED a Portuguese
     * text saying why is written into `errorText` (a result variable); on the
     * other answers it is left alone. */
    int32_t (*Execute)(TVrmPlugin* plugin, int32_t index, VrmWideString* errorText);
    /* Releases the object; the table is gone afterwards. */
    void (*Release)(TVrmPlugin* plugin);
};

/* Exports of every plug-in. InfoPlugin writes the plug-in's description into
 * the caller's record: each written text replaces (and frees) the text that
 * stood in its field; Reserved is left as it was. It needs no object.
 * RegisterPlugin answers a new object that the caller owns and gives back
 * with its Release, or null when none could be made. */
VRM_ABI_EXPORT void InfoPlugin(TKVPluginInfo* info);
VRM_ABI_EXPORT TVrmPlugin* RegisterPlugin(void);

typedef void (*TInfoPluginFunction)(TKVPluginInfo* info);
typedef TVrmPlugin* (*TRegisterPluginFunction)(void);

/* ---- Layout checks (x86-64 Linux) -------------------------------------- */

#ifdef __cplusplus
#define VRM_ABI_ASSERT(condition) static_assert(condition, #condition)
#else
#define VRM_ABI_ASSERT(condition) _Static_assert(condition, #condition)
#endif

VRM_ABI_ASSERT(sizeof(void*) == 8);
VRM_ABI_ASSERT(sizeof(VrmWideChar) == 2);
VRM_ABI_ASSERT(sizeof(TDialogFileResult) == 16);
VRM_ABI_ASSERT(offsetof(TDialogFileResult, FileName) == 8);
VRM_ABI_ASSERT(sizeof(TDialogNumbers) == 16);
VRM_ABI_ASSERT(offsetof(TDialogNumbers, Numbers) == 8);
VRM_ABI_ASSERT(sizeof(TButtonsLinks) == 16);
VRM_ABI_ASSERT(offsetof(TButtonsLinks, Description) == 8);
VRM_ABI_ASSERT(sizeof(TListFileTypes) == 16);
VRM_ABI_ASSERT(offsetof(TListFileTypes, Count) == 8);
VRM_ABI_ASSERT(sizeof(TListButtonsLinks) == 16);
VRM_ABI_ASSERT(offsetof(TListButtonsLinks, Count) == 8);
VRM_ABI_ASSERT(sizeof(TListButtonsCustom) == 16);
VRM_ABI_ASSERT(offsetof(TListButtonsCustom, Count) == 8);
VRM_ABI_ASSERT(sizeof(TKVPluginInfo) == 80);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, DisplayName) == 8);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, Description) == 16);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, ReleaseDate) == 24);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, Version) == 32);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, KindCode) == 40);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, Author) == 48);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, GroupCode) == 56);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, OptionFlag) == 60);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, Reserved) == 64);
VRM_ABI_ASSERT(offsetof(TKVPluginInfo, PluginKey) == 72);
VRM_ABI_ASSERT(sizeof(TVrmPluginProperties) == 40);
VRM_ABI_ASSERT(offsetof(TVrmPluginProperties, Author) == 8);
VRM_ABI_ASSERT(offsetof(TVrmPluginProperties, Copyright) == 16);
VRM_ABI_ASSERT(offsetof(TVrmPluginProperties, Description) == 24);
VRM_ABI_ASSERT(offsetof(TVrmPluginProperties, PluginVersion) == 32);
VRM_ABI_ASSERT(sizeof(TVrmPluginCommand) == 40);
VRM_ABI_ASSERT(offsetof(TVrmPluginCommand, Caption) == 8);
VRM_ABI_ASSERT(offsetof(TVrmPluginCommand, Hint) == 16);
VRM_ABI_ASSERT(offsetof(TVrmPluginCommand, Data) == 24);
VRM_ABI_ASSERT(offsetof(TVrmPluginCommand, ShortCut) == 32);
VRM_ABI_ASSERT(sizeof(TVrmPlugin) == 72);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, InterfaceVersion) == 4);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, Instance) == 8);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, GetProperties) == 16);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, GetCommandCount) == 24);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, GetCommand) == 32);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, GetIcon) == 40);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, Initialize) == 48);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, Execute) == 56);
VRM_ABI_ASSERT(offsetof(TVrmPlugin, Release) == 64);
VRM_ABI_ASSERT(sizeof(TInfoSorteio) == 32);
VRM_ABI_ASSERT(offsetof(TInfoSorteio, Dezenas) == 8);
VRM_ABI_ASSERT(offsetof(TInfoSorteio, Data) == 16);
VRM_ABI_ASSERT(offsetof(TInfoSorteio, TimeMes) == 24);
VRM_ABI_ASSERT(sizeof(TResultadoSorteio) == 16);
VRM_ABI_ASSERT(offsetof(TResultadoSorteio, Count) == 8);

#undef VRM_ABI_ASSERT

#ifdef __cplusplus
}
#endif

#endif /* VRM_PLUGIN_ABI_H */
