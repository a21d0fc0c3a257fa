/* All that a plug-in for Velloro needs. docs/plug-ins.md explains how the parts fit together. */
#ifndef VELLORO_PLUGIN_H
#define VELLORO_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VELLORO_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define VELLORO_EXPORT __attribute__((visibility("default")))
#endif

/* ---- Both families ---- */

/* Bytes that belong to the plug-in. Their words are 16 bits, least significant byte first. */
typedef struct VelloroBlock {
    size_t size;
    const void* data;
} VelloroBlock;

/* The program's frame window. Only menu plug-ins send it messages. */
typedef struct VelloroWindow {
    intptr_t (*send_message)(uint16_t message, intptr_t low, intptr_t high);
} VelloroWindow;

/* ---- Acquire, export and filter modules ---- */

/* Declares entry n of a module: its kind (_8BAM, _8BEM or _8BFM), menu text and category, which may be "". */
#define VELLORO_ENTRY(kind, n, text, category) \
    VELLORO_RESOURCE(kind, n, "\3\0" text);    \
    VELLORO_RESOURCE(PiMI, n,                  \
                     "\3\0" category           \
                     "\0"                      \
                     "\4\0"                    \
                     "\0\0\0\0\0\0"            \
                     "\0\0"                    \
                     "\0\0"                    \
                     "QVPS")
#define VELLORO_RESOURCE(type, n, bytes) VELLORO_EXPORT const VelloroBlock type##_##n = {sizeof(bytes), bytes}

/* Exported as ENTRYPOINTn. `data` keeps its value from run to run; `result` is 0 at the start of each call. */
typedef void VelloroEntryPoint(int16_t selector, void* record, intptr_t* data, int16_t* result);

enum { velloro_acquire_start = 1, velloro_acquire_continue, velloro_acquire_finish, velloro_acquire_prepare };
enum {
    velloro_filter_parameters = 1,
    velloro_filter_prepare,
    velloro_filter_start,
    velloro_filter_continue,
    velloro_filter_finish
};

/* A result above 0 ends the run without an alert. */
enum {
    velloro_unsupported = -4,
    velloro_out_of_memory = -108,
    velloro_bad_request = -10000,
    velloro_acquire_bad_parameters = -30000,
    velloro_no_scanner = -30001,
    velloro_scanner_problem = -30002,
    velloro_filter_bad_parameters = -30100,
    velloro_export_bad_parameters = -30200,
    velloro_export_bad_mode = -30201
};

enum { velloro_mode_grey = 1, velloro_mode_rgb = 3 };

typedef struct VelloroPoint {
    int16_t v, h;
} VelloroPoint;

typedef struct VelloroRect {
    int16_t top, left, bottom, right;
} VelloroRect;

typedef struct VelloroLongRect {
    int32_t top, left, bottom, right;
} VelloroLongRect;

typedef struct VelloroColour {
    uint16_t red, green, blue;
} VelloroColour;

typedef struct PSPixelMap {
    int32_t version;
    VelloroLongRect bounds;
    int32_t imageMode;
    int32_t rowBytes, colBytes, planeBytes;
    const void* baseAddr;
} PSPixelMap;

/* What displayPixels draws into: the module's own pixels, each 0xFFRRGGBB. */
typedef struct VelloroSurface {
    int32_t width, height, rowPixels;
    uint32_t* pixels;
} VelloroSurface;

typedef int32_t (*VelloroAbortProc)(void); /* 255 when the user wants to stop, else 0 */
typedef void (*VelloroProgressProc)(int32_t done, int32_t total);
typedef int16_t (*VelloroDisplayProc)(const PSPixelMap* source, const VelloroLongRect* srcRect, int32_t dstRow,
                                      int32_t dstCol, VelloroSurface* context);
typedef void (*VelloroHostProc)(int16_t selector, intptr_t* data); /* the answer replaces *data */

enum {
    velloro_host_version = 0,        /* 1 for a version of 0 to 9, else 0 */
    velloro_host_recognition = 1,    /* the value's low 32 bits, exclusive-or VELLORO_HOST_CODE */
    velloro_host_query = 2,          /* 2 */
    velloro_host_display_pixels = 10 /* *data is the address of a VelloroDisplayRequest */
};
#define VELLORO_HOST_CODE 0x51565053

typedef struct VelloroDisplayRequest {
    const PSPixelMap* source;
    VelloroLongRect srcRect;
    int32_t dstRow, dstCol;
    VelloroSurface* context;
} VelloroDisplayRequest;

typedef struct VelloroPlatformData {
    const VelloroWindow* frame;
} VelloroPlatformData;

/* Resolutions are 16.16 fixed-point dots per inch. The module fills the fields marked "module". */
typedef struct AcquireRecord {
    int32_t serialNumber;
    VelloroAbortProc abortProc;
    VelloroProgressProc progressProc;
    int32_t maxData;
    int16_t imageMode;            /* module, at start: grey or RGB */
    VelloroPoint imageSize;       /* module, at start */
    int16_t depth;                /* module, at start: 8 */
    int16_t planes;               /* module, at start */
    int32_t imageHRes, imageVRes; /* module; 72 unless it says */
    uint8_t reserved1[768];
    const void* data;         /* module, at continue: the next block, or null after the last */
    VelloroRect theRect;      /* module: where the block lies */
    int16_t loPlane, hiPlane; /* module: the planes in it */
    int16_t colBytes;         /* module: the steps through it */
    int32_t rowBytes, planeBytes;
    uint8_t filename[256]; /* module, at start: a length byte and the picture's name */
    uint8_t reserved2[2];
    uint8_t dirty;
    char hostSig[4];
    VelloroHostProc hostProc;
    int32_t hostModes;    /* bit n is set when mode n is supported */
    int16_t planeMap[16]; /* module: 2, 1, 0 or 3, 0, 1, 2 for bytes that begin blue, green, red */
    uint8_t canTranspose;
    uint8_t needTranspose; /* module, at start: its rows are the picture's columns */
    uint8_t reserved3[4];
    int32_t diskSpace;
    uint8_t reserved4[44];
    const VelloroPlatformData* platformData;
    uint8_t reserved5[16];
    VelloroDisplayProc displayPixels;
    uint8_t reserved6[232];
} AcquireRecord;

/* Planes 0 to 3 are red, green, blue and the mask, in which 0 is selected and 255 is not. */
typedef struct FilterRecord {
    int32_t serialNumber;
    VelloroAbortProc abortProc;
    VelloroProgressProc progressProc;
    void* parameters; /* module; kept from run to run */
    VelloroPoint imageSize;
    int16_t planes;
    VelloroRect filterRect;
    VelloroColour background, foreground;
    int32_t maxSpace;
    int32_t bufferSpace; /* module, at prepare: the memory it needs for itself */
    VelloroRect inRect;  /* module: what it wants to read at the next continue, as it was before the run */
    int16_t inLoPlane, inHiPlane;
    VelloroRect outRect; /* module: what it wants to write then */
    int16_t outLoPlane, outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    uint8_t isFloating, haveMask;
    uint8_t autoMask;     /* the module clears it when it minds the mask by itself */
    VelloroRect maskRect; /* module */
    void* maskData;
    int32_t maskRowBytes;
    uint8_t backColor[4], foreColor[4];
    char hostSig[4];
    VelloroHostProc hostProc;
    int16_t imageMode;
    int32_t imageHRes, imageVRes;
    VelloroPoint floatCoord, wholeSize;
    uint8_t reserved1[40];
    const VelloroPlatformData* platformData;
    uint8_t reserved2[12];
    VelloroDisplayProc displayPixels;
    uint8_t reserved3[236];
} FilterRecord;

/* ---- Menu plug-ins ---- */

/* Exported as PI_QueryMenu. The block holds a VelloroMenuHead, and its items right after it. Null for none. */
typedef const VelloroBlock* VelloroQueryMenu(const VelloroWindow* frame);

typedef struct VelloroMenuHead {
    uint16_t reserved[2];
    uint16_t count;
} VelloroMenuHead;

typedef struct VelloroMenuItem {
    uint16_t present;
    char text[32];
    uint16_t ordinal; /* its function is exported as ORDINALn */
} VelloroMenuItem;

/* `command` is 1. The low half of `slots` is the source and the high half the destination. Colours are the bytes red,
   green, blue, 0. A result of 0 takes back what was written. */
typedef uint16_t VelloroMenuFunction(const VelloroWindow* frame, uint16_t command, uint32_t slots, uint32_t foreground,
                                     uint32_t background);

/* After each message: its two arguments, and its result. A message that fails gives 0. */
enum {
    velloro_begin_progress = 4347, /* title, total */
    velloro_step_progress = 4348,  /* -, steps done from 1: 1 when the user wants to stop */
    velloro_end_progress = 4349,
    velloro_begin_plain_progress = 4352, /* title, total; it cannot be stopped */
    velloro_free_slot = 4353,            /* slot: 1 */
    velloro_allow_cancel = 4355,
    velloro_describe_slot = 4356,     /* slot, SlotDescriptor*: that address */
    velloro_get_settings_path = 4361, /* a buffer of VELLORO_PATH_SIZE bytes: 1 */
    velloro_create_slot = 4362,       /* SlotCreateRequest*: a slot; -1 none free, -2 no memory, -10 bad request */
    velloro_open_rows = 4363,         /* slot, first row: the slot */
    velloro_close_rows = 4364,        /* slot: 1 */
    velloro_next_row = 4365           /* slot: the address of its red, green and blue bytes */
};

#define VELLORO_PATH_SIZE 136

typedef struct SlotDescriptor {
    uint16_t bitsPerPixel;
    uint16_t width, height;
    uint16_t planes;
    uint16_t reserved1;
    uint16_t stripBytes, storedStripBytes;
    uint16_t strips, rowsPerStrip, rowsInLastStrip;
    uint16_t rowBytes; /* like the strips' bytes, cut to 16 bits beyond a width of 21845 */
    uint16_t writeBack;
    uint16_t images;
    uint16_t reserved2[5];
    char path[VELLORO_PATH_SIZE];
    uint16_t hResolution, vResolution, resolutionUnit;
} SlotDescriptor;

typedef struct SlotCreateRequest {
    uint8_t tag, reserved;
    uint16_t bitsPerPixel; /* 24 */
    int16_t width, height;
} SlotCreateRequest;

#endif
