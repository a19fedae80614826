/* Calls every function of the binary interface from plain C, through the
 * header alone, and frees every result: under AddressSanitizer a leak, a
 * double free or a read outside a block fails the run. No QApplication
 * exists here, so the dialogs answer "cancelled" without showing anything.
 * The results database comes from the fixture program run before. A
 * plug-in made with the plug-in unit is driven through its object's table
 * as far as it goes without windows. */

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pluginsupport/abi/vrm_plugin_abi.h"

/* CHECK counts failures and keeps going, unlike assert. main exits with failure if any were
   counted. */
static int failures = 0;

#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

/* A text of the interface from an ASCII literal. */
static VrmWideString text(const char* ascii) {
    /* Each byte is widened through unsigned char, so no byte becomes a negative value. Only ASCII
       input is meant. An empty literal gives what VrmWideStringAlloc(NULL, 0) gives, which
       stringLibrary checks is NULL. */
    const uint32_t length = (uint32_t)strlen(ascii);
    VrmWideString made = VrmWideStringAlloc(NULL, length);
    for (uint32_t i = 0; i < length; ++i) made[i] = (VrmWideChar)(unsigned char)ascii[i];
    return made;
}

/* Compares the length first and then each character, and requires a terminating zero. An empty
   literal matches NULL without reading any terminator. */
static int equals(const VrmWideChar* got, const char* ascii) {
    const uint32_t length = (uint32_t)strlen(ascii);
    if (VrmWideStringLength(got) != length) return 0;
    for (uint32_t i = 0; i < length; ++i)
        if (got[i] != (VrmWideChar)(unsigned char)ascii[i]) return 0;
    return length == 0 || got[length] == 0;
}

/* Compares only the last strlen(ascii) characters, after checking the text is long enough. */
static int endsWith(const VrmWideChar* got, const char* ascii) {
    const uint32_t length = (uint32_t)strlen(ascii);
    const uint32_t total = VrmWideStringLength(got);
    if (total < length) return 0;
    for (uint32_t i = 0; i < length; ++i)
        if (got[total - length + i] != (VrmWideChar)(unsigned char)ascii[i]) return 0;
    return 1;
}

/* Checks the string rules the other checks rely on: a length of 0 gives NULL, and NULL has length
   0. A NULL source gives zero-filled characters with a terminator at index length. Freeing NULL is
   allowed. */
static void stringLibrary(void) {
    VrmWideString empty = VrmWideStringAlloc(NULL, 0);
    CHECK(empty == NULL);
    CHECK(VrmWideStringLength(NULL) == 0);
    VrmWideString zeroed = VrmWideStringAlloc(NULL, 3);
    CHECK(VrmWideStringLength(zeroed) == 3 && zeroed[0] == 0 && zeroed[3] == 0);
    const VrmWideChar chars[] = {'a', 'b'};
    VrmWideString copy = VrmWideStringAlloc(chars, 2);
    CHECK(equals(copy, "ab"));
    VrmWideStringFree(copy);
    VrmWideStringFree(zeroed);
    VrmWideStringFree(NULL);
}

/* With no QApplication every dialog returns its cancel answer without showing anything. */
static void dialogs(void) {
    VrmWideString caption = text("Legenda");
    VrmWideString instruction = text("Instrucao");
    VrmWideString content = text("Conteudo");
    VrmWideString title = text("Titulo");
    VrmWideString folder = text("/tmp");

    CHECK(TaskDlgSimple(NULL, caption, instruction, content, VRM_ICON_QUESTION, 1) ==
          VRM_ANSWER_CANCEL);

    /* The second link has a NULL description, passed on purpose, so it is never freed below. */
    TButtonsLinks links[2] = {{text("Um"), text("Primeiro")}, {text("Dois"), NULL}};
    const TListButtonsLinks linkList = {links, 2};
    CHECK(TaskDlgButtonLinks(NULL, caption, instruction, content, VRM_ICON_INFORMATION, linkList) ==
          VRM_DIALOG_CANCELLED);

    VrmWideString captions[2] = {text("Sim"), text("Nao")};
    const TListButtonsCustom captionList = {captions, 2};
    CHECK(TaskDlgButtonCustom(NULL, caption, instruction, content, VRM_ICON_WARNING, captionList) ==
          VRM_DIALOG_CANCELLED);

    CHECK(VRMTaskDlgSimple(NULL, instruction, content, VRM_ICON_ERROR, 0) == VRM_ANSWER_CANCEL);
    CHECK(VRMTaskDlgButtonLinks(NULL, instruction, content, 0, linkList) == VRM_DIALOG_CANCELLED);
    CHECK(VRMTaskDlgButtonCustom(NULL, instruction, content, 0, captionList) ==
          VRM_DIALOG_CANCELLED);

    /* A file result that held a name: the dialog releases it and answers an
     * empty name, not accepted. */
    VrmWideString types[1] = {text("Arquivo de Texto (*.txt)|*.txt")};
    const TListFileTypes typeList = {types, 1};
    /* The result starts accepted with a name. The call must free that name and leave no name and
       not accepted. */
    TDialogFileResult file = {1, text("anterior.txt")};
    CHECK(DialogSaveFile(&file, NULL, title, folder, typeList, 0) == &file);
    CHECK(file.Accepted == 0 && file.FileName == NULL);
    file.FileName = text("outro.txt");
    /* The open dialog is also given a NULL title and folder. */
    CHECK(DialogOpenFile(&file, NULL, NULL, NULL, typeList, 0) == &file);
    CHECK(file.Accepted == 0 && file.FileName == NULL);

    /* Not accepted leaves Numbers as it was; the caller still owns it. */
    TDialogNumbers numbers = {1, text("01 02")};
    VrmWideString chosen = text("01 02");
    CHECK(DialogSelectNumbers(&numbers, NULL, title, chosen, 100) == &numbers);
    CHECK(numbers.Accepted == 0 && equals(numbers.Numbers, "01 02"));
    /* The dialog did not take Numbers, so this free is the caller's. */
    VrmWideStringFree(numbers.Numbers);
    VrmWideStringFree(chosen);

    /* Every text made above is freed exactly once, so AddressSanitizer reports any double free or
       leak. */
    VrmWideStringFree(types[0]);
    VrmWideStringFree(captions[0]);
    VrmWideStringFree(captions[1]);
    VrmWideStringFree(links[0].Caption);
    VrmWideStringFree(links[0].Description);
    VrmWideStringFree(links[1].Caption);
    VrmWideStringFree(folder);
    VrmWideStringFree(title);
    VrmWideStringFree(content);
    VrmWideStringFree(instruction);
    VrmWideStringFree(caption);
}

static void helpers(void) {
    VrmWideString result = NULL;
    VrmWideString input = text("1 2  10");
    /* The call pads single digits and closes up the doubled blank: "1 2  10" becomes "01 02 10". */
    CHECK(AutoFormatting(&result, input, 0) == &result);
    CHECK(equals(result, "01 02 10"));
    VrmWideStringFree(input);
    /* Reusing the result variable releases the earlier text. */
    input = text("100 11 10");
    /* With these flags "100 11 10" becomes "10 100 11". */
    AutoFormatting(&result, input, 0x100 | 1);
    CHECK(equals(result, "10 100 11"));
    VrmWideStringFree(input);

    /* An index the call accepts gives a folder path. One it does not gives NULL and frees the
       earlier text held in result. */
    GetProgramDataVRM(&result, 5);
    CHECK(endsWith(result, "/Brisklow/Velmora Devezezevize/Resultados/"));
    GetProgramDataVRM(&result, 7);
    CHECK(result == NULL);
    GetMyDocumentsVRM(&result, 3);
    CHECK(endsWith(result, "/Velmora Devezezevize/Jogos Exportados/"));
    GetMyDocumentsVRM(&result, 5);
    CHECK(result == NULL);
    /* The same rule applies to component names: 25 gives a name and 27 gives NULL. */
    GetNameVRMComponent(&result, 25);
    CHECK(equals(result, "time_coracao"));
    GetNameVRMComponent(&result, 27);
    CHECK(result == NULL);

    VrmWideString file = text("/nonexistent/file.txt");
    /* A path that does not exist, NULL or NULL parents must only return. Crashing is what would
       fail here. */
    ExecuteFile(file);
    ExecuteFile(NULL);
    VrmWideStringFree(file);
    FormDialogCenter(NULL, NULL);
}

static void settings(void) {
    TKVPluginInfo plugin;
    /* Zeroing leaves every text field that is not set as NULL. */
    memset(&plugin, 0, sizeof plugin);
    plugin.PluginID = text("{ABI-C-TEST}");
    plugin.DisplayName = text("Teste C");
    VrmWideString name = text("Token");
    VrmWideString value = text("segredo");
    VrmWideString count = text("Contagem");

    CHECK(SetValueStr(plugin, name, value) == 1);
    CHECK(SetValueInt(plugin, count, -42) == 1);
    VrmWideString read = NULL;
    CHECK(GetValueStr(&read, plugin, name) == &read);
    CHECK(equals(read, "segredo"));
    /* Reading an integer value as text gives NULL. Reading a text value as an integer, below,
       gives 0. */
    GetValueStr(&read, plugin, count); /* an integer read as text */
    CHECK(read == NULL);
    CHECK(GetValueInt(plugin, count) == -42);
    CHECK(GetValueInt(plugin, name) == 0);

    VrmWideStringFree(read);
    VrmWideStringFree(count);
    VrmWideStringFree(value);
    VrmWideStringFree(name);
    VrmWideStringFree(plugin.DisplayName);
    VrmWideStringFree(plugin.PluginID);
}

static void drawResults(void) {
    /* 3 is the number of draws in the fixture's first table. An index out of range gives -1. */
    CHECK(GetDBResultsCount(0, 0) == 3);
    CHECK(GetDBResultsCount(7, 0) == -1);

    TResultadoSorteio list = {NULL, 0};
    /* The range 1 to 2 gives two items. */
    CHECK(GetDBResults(&list, 5, 0, 1, 2) == &list);
    CHECK(list.Count == 2);
    /* Reused without FreeDBResults: the call releases the earlier list. */
    GetDBResults(&list, 0, 0, 100, 103);
    /* The range 100 to 103 asks for four items, but draw 103 does not exist, so item 3 comes back
       zeroed. */
    CHECK(list.Count == 4);
    if (list.Count == 4) {
        CHECK(list.Items[0].Concurso == 100);
        CHECK(equals(list.Items[0].Dezenas, "01 02 03 04 05 06"));
        CHECK(list.Items[0].Data != NULL && strcmp(list.Items[0].Data, "01/01/2020") == 0);
        uint32_t dataLength = 0;
        /* Data is a narrow string with its length in the 4 bytes before it. 10 is the length of
           "01/01/2020". */
        memcpy(&dataLength, list.Items[0].Data - 4, 4);
        CHECK(dataLength == 10);
        /* An empty last field comes back as NULL. */
        CHECK(list.Items[0].TimeMes == NULL);
        CHECK(list.Items[3].Concurso == 0 && list.Items[3].Dezenas == NULL &&
              list.Items[3].Data == NULL);
    }
    FreeDBResults(&list);
    CHECK(list.Items == NULL && list.Count == 0);
    /* Freeing an already emptied list must be harmless. */
    FreeDBResults(&list);

    /* A reversed range gives an empty list with Items NULL. */
    GetDBResults(&list, 0, 0, 10, 5);
    CHECK(list.Count == 0 && list.Items == NULL);
    FreeDBResults(&list);
}

/* Frees every text field of the record and sets each to NULL. */
static void freePluginInfo(TKVPluginInfo* info) {
    VrmWideString* texts[] = {&info->PluginID,    &info->DisplayName, &info->Description,
                              &info->ReleaseDate, &info->Version,     &info->Author,
                              &info->Reserved,    &info->PluginKey};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        VrmWideStringFree(*texts[i]);
        *texts[i] = NULL;
    }
}

static void pluginObject(void) {
    /* RTLD_NOW resolves every symbol at load, so a missing one fails here, not later in the middle
       of a call. */
    void* module = dlopen(TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    CHECK(module != NULL);
    if (module == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return;
    }
    TInfoPluginFunction infoPlugin = (TInfoPluginFunction)dlsym(module, "InfoPlugin");
    TRegisterPluginFunction registerPlugin =
        (TRegisterPluginFunction)dlsym(module, "RegisterPlugin");
    CHECK(infoPlugin != NULL && registerPlugin != NULL);

    /* Written texts replace (and free) what the fields held; Reserved stays. */
    TKVPluginInfo info;
    memset(&info, 0, sizeof info);
    info.DisplayName = text("antigo");
    info.Reserved = text("do host");
    /* Called twice: the second call must free the texts of the first, or AddressSanitizer reports
       a leak. */
    infoPlugin(&info);
    infoPlugin(&info);
    CHECK(equals(info.DisplayName, "Plug-in de Teste"));
    CHECK(equals(info.Reserved, "do host"));
    CHECK(equals(info.PluginKey, "plugin-de-teste"));
    CHECK(info.KindCode == 1 && info.GroupCode == 15 && info.OptionFlag == 0);
    freePluginInfo(&info);

    TVrmPlugin* plugin = registerPlugin();
    CHECK(plugin != NULL);
    if (plugin == NULL) return;
    /* Size and InterfaceVersion must match this header's table. */
    CHECK(plugin->Size == sizeof(TVrmPlugin));
    CHECK(plugin->InterfaceVersion == VRM_PLUGIN_INTERFACE_VERSION);

    TVrmPluginProperties properties;
    memset(&properties, 0, sizeof properties);
    CHECK(plugin->GetProperties(&properties, plugin) == &properties);
    /* The second call checks the same rule for properties: its texts replace and free the first
       call's. */
    CHECK(plugin->GetProperties(&properties, plugin) == &properties);
    CHECK(equals(properties.Copyright, "Brisklow Ltda."));
    CHECK(equals(properties.PluginVersion, "1.2.3.4"));
    VrmWideStringFree(properties.PluginID);
    VrmWideStringFree(properties.Author);
    VrmWideStringFree(properties.Copyright);
    VrmWideStringFree(properties.Description);
    VrmWideStringFree(properties.PluginVersion);

    /* The test plug-in has three commands, so index 3 is outside them. */
    CHECK(plugin->GetCommandCount(plugin) == 3);
    TVrmPluginCommand command;
    memset(&command, 0, sizeof command);
    plugin->GetCommand(&command, plugin, 1);
    CHECK(equals(command.Name, "FalhaConhecida") && equals(command.Data, "FC2"));
    plugin->GetCommand(&command, plugin, 0);
    CHECK(equals(command.Caption, "Abrir Janela de Teste") && equals(command.Data, "FC1"));
    /* Outside the commands: an empty record, the old texts freed. */
    plugin->GetCommand(&command, plugin, 3);
    CHECK(command.Name == NULL && command.Caption == NULL && command.Data == NULL);

    VrmWideString iconName = text("FC1");
    /* A NULL buffer asks only for the icon's size. */
    const int32_t size = plugin->GetIcon(plugin, iconName, NULL, 0);
    CHECK(size > 8);
    uint8_t* image = malloc((size_t)size);
    /* With a buffer one byte too small, the call still returns the full size. */
    CHECK(plugin->GetIcon(plugin, iconName, image, size - 1) == size);
    CHECK(plugin->GetIcon(plugin, iconName, image, size) == size);
    CHECK(memcmp(image, "\x89PNG", 4) == 0);
    free(image);
    VrmWideStringFree(iconName);

    /* Before initialisation nothing runs; the error text stays untouched. */
    VrmWideString errorText = NULL;
    CHECK(plugin->Execute(plugin, 0, &errorText) == VRM_PLUGIN_NOT_INITIALIZED);
    CHECK(errorText == NULL);
    VrmWideString fileName = text(TEST_PLUGIN);
    /* Initialize is given a NULL main window and the plug-in's own file name. */
    CHECK(plugin->Initialize(plugin, NULL, fileName) == VRM_PLUGIN_OK);
    VrmWideStringFree(fileName);
    /* A command index that does not exist has its own result code. */
    CHECK(plugin->Execute(plugin, 3, &errorText) == VRM_PLUGIN_NO_SUCH_COMMAND);
    /* A failing command answers with a text that the caller frees. */
    CHECK(plugin->Execute(plugin, 1, &errorText) == VRM_PLUGIN_FAILED);
    CHECK(equals(errorText, "O arquivo de apostas n\xe3o existe."));
    VrmWideStringFree(errorText);
    /* Release frees the table, so plugin is not used after this. */
    plugin->Release(plugin);
}

int main(void) {
    stringLibrary();
    dialogs();
    helpers();
    settings();
    /* drawResults needs the database that abi_c_fixture writes before this program runs. */
    drawResults();
    pluginObject();
    if (failures != 0) fprintf(stderr, "%d check(s) failed\n", failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
