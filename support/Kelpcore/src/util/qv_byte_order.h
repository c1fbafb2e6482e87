// Numbers of 2 and 4 bytes between a fixed byte order and the host's, at any alignment. The
// writers return `dst`.
#pragma once

extern "C" {
void qv_le_read_int2(const void* src, void* dst);
void qv_le_read_int4(const void* src, void* dst);
void qv_be_read_int2(const void* src, void* dst);
void qv_be_read_int4(const void* src, void* dst);

void* qv_le_write_int2(void* dst, const void* src);
void* qv_le_write_int4(void* dst, const void* src);
void* qv_be_write_int2(void* dst, const void* src);
void* qv_be_write_int4(void* dst, const void* src);
}
