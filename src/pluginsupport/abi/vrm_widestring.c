#include <stdlib.h>
#include <string.h>

#include "pluginsupport/abi/vrm_plugin_abi.h"

/* A text is one block: its length (uint32_t), its code units, a zero unit.
 * The pointer handed out points at the first code unit. */
enum { PREFIX_SIZE = sizeof(uint32_t) };

/* Keeps the block size well inside what malloc and a uint32_t length hold. */
#define MAX_LENGTH ((uint32_t)0x3FFFFFFF)

VrmWideString VrmWideStringAlloc(const VrmWideChar* chars, uint32_t length) {
    if (length == 0 || length > MAX_LENGTH) return NULL;
    char* block = malloc(PREFIX_SIZE + ((size_t)length + 1) * sizeof(VrmWideChar));
    if (block == NULL) return NULL;
    memcpy(block, &length, PREFIX_SIZE);
    VrmWideString text = (VrmWideString)(block + PREFIX_SIZE);
    if (chars != NULL)
        memcpy(text, chars, (size_t)length * sizeof(VrmWideChar));
    else
        memset(text, 0, (size_t)length * sizeof(VrmWideChar));
    text[length] = 0;
    return text;
}

void VrmWideStringFree(VrmWideString text) {
    if (text != NULL) free((char*)text - PREFIX_SIZE);
}

uint32_t VrmWideStringLength(const VrmWideChar* text) {
    if (text == NULL) return 0;
    uint32_t length;
    memcpy(&length, (const char*)text - PREFIX_SIZE, PREFIX_SIZE);
    return length;
}
