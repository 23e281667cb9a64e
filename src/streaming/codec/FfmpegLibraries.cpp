// FFmpeg's libraries are opened when the first picture or sound is coded, not when the program starts.
//
// They bring some hundred and thirty libraries of their own, whose loading took most of the time from start to the
// class list, which needs none of them. The program therefore does not link them: this file defines the functions of
// theirs that the layer calls, and each, on its first call, looks up the real one in a library opened then.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {

// The values index the names and the handles in openLibraries(), so a new library needs its place
// in both lists and in the size of the arrays.
enum class Library { Util, Codec, Format, Scale, Resample };

// The major version comes from the headers that the program is compiled with, so the library
// opened has the same structure layouts. With a major of 61, "avcodec" becomes "libavcodec.so.61".
#define MIRVALA_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

std::array<void*, 5> openLibraries()
{
    constexpr std::array<const char*, 5> names{
        MIRVALA_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), MIRVALA_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
        MIRVALA_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), MIRVALA_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
        MIRVALA_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
    std::array<void*, 5> handles{};
    for (std::size_t index = 0; index < names.size(); ++index) {
        // RTLD_NOW binds the library's functions here, so that one missing from a dependency shows
        // at once and not in the middle of decoding. RTLD_LOCAL keeps its symbols out of the
        // lookups of libraries loaded later.
        handles[index] = dlopen(names[index], RTLD_NOW | RTLD_LOCAL);
        // Without its codecs the program cannot go on, and the installation is broken.
        if (!handles[index]) {
            std::fprintf(stderr, "Mirvala cannot open %s: %s\n", names[index], dlerror());
            std::abort();
        }
    }
    return handles;
}

void* resolve(Library library, const char* name)
{
    // The first function called from any of the five opens them all. The language lets one thread
    // do this while others wait, and the handles are never closed, so function addresses and codec
    // descriptions stay valid until the program ends.
    static const std::array<void*, 5> handles = openLibraries();
    // A search through a handle covers that library and its dependencies, not the program. It
    // therefore finds FFmpeg's function and not the one of the same name defined below, which
    // would call itself without end.
    void* const function = dlsym(handles[std::size_t(library)], name);
    if (!function) {
        std::fprintf(stderr, "Mirvala cannot find %s in FFmpeg: %s\n", name, dlerror());
        std::abort();
    }
    return function;
}

// The function is a template argument, so each one has an instantiation, and with it a static
// pointer, of its own; two with the same signature do not share one. The lookup by name happens
// once, and later calls cost little more than a call through a pointer. Arguments are passed by
// value, which suits the pointers, numbers and small structures used here.
template <auto Function, typename... Arguments>
decltype(auto) forward(Library library, const char* name, Arguments... arguments)
{
    static const auto real = reinterpret_cast<decltype(Function)>(resolve(library, name));
    return real(arguments...);
}

} // namespace

// The name serves twice, as the address that gives the pointer's type and as the text to look up,
// so the two cannot differ. __VA_OPT__ leaves out the comma for a function without parameters. The
// return also stands in void functions, where forward() returns void. A wrong library is not
// noticed by the compiler; it aborts the program at the first call if the name is not found there.
#define MIRVALA_FORWARD(library, name, ...) return forward<&name>(Library::library, #name __VA_OPT__(, ) __VA_ARGS__)

extern "C" {

// libavutil
int av_buffer_is_writable(const AVBufferRef* buf)
{
    // Decoder::decode() reuses its packet's memory only when this says that nobody else holds the
    // buffer.
    MIRVALA_FORWARD(Util, av_buffer_is_writable, buf);
}

AVBufferRef* av_buffer_pool_get(AVBufferPool* pool)
{
    MIRVALA_FORWARD(Util, av_buffer_pool_get, pool);
}

AVBufferPool* av_buffer_pool_init(size_t size, AVBufferRef* (*alloc)(size_t size))
{
    MIRVALA_FORWARD(Util, av_buffer_pool_init, size, alloc);
}

void av_buffer_pool_uninit(AVBufferPool** pool)
{
    // The address of the caller's pointer is passed on, so FFmpeg itself sets that pointer to
    // null. The other functions here that free through a pointer to a pointer work alike.
    MIRVALA_FORWARD(Util, av_buffer_pool_uninit, pool);
}

void av_channel_layout_default(AVChannelLayout* ch_layout, int nb_channels)
{
    MIRVALA_FORWARD(Util, av_channel_layout_default, ch_layout, nb_channels);
}

double av_display_rotation_get(const int32_t matrix[9])
{
    // An array parameter is a pointer in C++, so the nine numbers are not copied.
    MIRVALA_FORWARD(Util, av_display_rotation_get, matrix);
}

void av_dict_free(AVDictionary** m)
{
    MIRVALA_FORWARD(Util, av_dict_free, m);
}

int av_dict_set(AVDictionary** pm, const char* key, const char* value, int flags)
{
    MIRVALA_FORWARD(Util, av_dict_set, pm, key, value, flags);
}

AVFrame* av_frame_alloc()
{
    MIRVALA_FORWARD(Util, av_frame_alloc);
}

int av_frame_apply_cropping(AVFrame* frame, int flags)
{
    MIRVALA_FORWARD(Util, av_frame_apply_cropping, frame, flags);
}

AVFrame* av_frame_clone(const AVFrame* src)
{
    MIRVALA_FORWARD(Util, av_frame_clone, src);
}

void av_frame_free(AVFrame** frame)
{
    // Release hands over the address of its own parameter, so what becomes null is that copy, not
    // the pointer inside the unique_ptr.
    MIRVALA_FORWARD(Util, av_frame_free, frame);
}

int av_frame_get_buffer(AVFrame* frame, int align)
{
    MIRVALA_FORWARD(Util, av_frame_get_buffer, frame, align);
}

void av_image_copy_plane(uint8_t* dst, int dst_linesize, const uint8_t* src, int src_linesize, int bytewidth,
                         int height)
{
    MIRVALA_FORWARD(Util, av_image_copy_plane, dst, dst_linesize, src, src_linesize, bytewidth, height);
}

int av_image_get_linesize(enum AVPixelFormat pix_fmt, int width, int plane)
{
    MIRVALA_FORWARD(Util, av_image_get_linesize, pix_fmt, width, plane);
}

void av_log_set_level(int level)
{
    // The encoders reach this through silenceLog() before they look up a codec, so making one is
    // enough to load the libraries. The level is kept in libavutil, which the other four share.
    MIRVALA_FORWARD(Util, av_log_set_level, level);
}

void* av_mallocz(size_t size)
{
    MIRVALA_FORWARD(Util, av_mallocz, size);
}

int av_opt_set(void* obj, const char* name, const char* val, int search_flags)
{
    MIRVALA_FORWARD(Util, av_opt_set, obj, name, val, search_flags);
}

int av_opt_set_double(void* obj, const char* name, double val, int search_flags)
{
    // An integer from the caller, such as the quality, has become a double by now through the
    // declared parameter. forward() takes its types from these parameters, so the real function
    // gets exactly what it expects.
    MIRVALA_FORWARD(Util, av_opt_set_double, obj, name, val, search_flags);
}

int av_opt_set_int(void* obj, const char* name, int64_t val, int search_flags)
{
    MIRVALA_FORWARD(Util, av_opt_set_int, obj, name, val, search_flags);
}

int av_pix_fmt_count_planes(enum AVPixelFormat pix_fmt)
{
    MIRVALA_FORWARD(Util, av_pix_fmt_count_planes, pix_fmt);
}

int64_t av_rescale_q(int64_t a, AVRational bq, AVRational cq)
{
    // Converts a count of bq units to cq units: 3 units of 1/15 second are 200 units of 1/1000
    // second. Both fractions are small structures and travel by value.
    MIRVALA_FORWARD(Util, av_rescale_q, a, bq, cq);
}

int av_strerror(int errnum, char* errbuf, size_t errbuf_size)
{
    MIRVALA_FORWARD(Util, av_strerror, errnum, errbuf, errbuf_size);
}

// libavcodec
int av_new_packet(AVPacket* pkt, int size)
{
    // The prefix does not tell the library: packets belong to libavcodec, while frames and buffers
    // belong to libavutil.
    MIRVALA_FORWARD(Codec, av_new_packet, pkt, size);
}

AVPacket* av_packet_alloc()
{
    MIRVALA_FORWARD(Codec, av_packet_alloc);
}

void av_packet_free(AVPacket** pkt)
{
    MIRVALA_FORWARD(Codec, av_packet_free, pkt);
}

void av_packet_unref(AVPacket* pkt)
{
    MIRVALA_FORWARD(Codec, av_packet_unref, pkt);
}

AVCodecContext* avcodec_alloc_context3(const AVCodec* codec)
{
    MIRVALA_FORWARD(Codec, avcodec_alloc_context3, codec);
}

const AVCodec* avcodec_find_decoder(enum AVCodecID id)
{
    MIRVALA_FORWARD(Codec, avcodec_find_decoder, id);
}

const AVCodec* avcodec_find_decoder_by_name(const char* name)
{
    // Null if this FFmpeg was built without the decoder; findDecoder() then falls back to the
    // lookup by identifier.
    MIRVALA_FORWARD(Codec, avcodec_find_decoder_by_name, name);
}

const AVCodec* avcodec_find_encoder_by_name(const char* name)
{
    // Null is an ordinary result here too: contextFor() turns it into a null context, and the
    // encoder stays silent.
    MIRVALA_FORWARD(Codec, avcodec_find_encoder_by_name, name);
}

void avcodec_flush_buffers(AVCodecContext* avctx)
{
    MIRVALA_FORWARD(Codec, avcodec_flush_buffers, avctx);
}

void avcodec_free_context(AVCodecContext** avctx)
{
    MIRVALA_FORWARD(Codec, avcodec_free_context, avctx);
}

int avcodec_open2(AVCodecContext* avctx, const AVCodec* codec, AVDictionary** options)
{
    MIRVALA_FORWARD(Codec, avcodec_open2, avctx, codec, options);
}

AVCodecParameters* avcodec_parameters_alloc()
{
    MIRVALA_FORWARD(Codec, avcodec_parameters_alloc);
}

int avcodec_parameters_copy(AVCodecParameters* dst, const AVCodecParameters* src)
{
    MIRVALA_FORWARD(Codec, avcodec_parameters_copy, dst, src);
}

void avcodec_parameters_free(AVCodecParameters** par)
{
    MIRVALA_FORWARD(Codec, avcodec_parameters_free, par);
}

int avcodec_parameters_to_context(AVCodecContext* codec, const AVCodecParameters* par)
{
    MIRVALA_FORWARD(Codec, avcodec_parameters_to_context, codec, par);
}

int avcodec_receive_frame(AVCodecContext* avctx, AVFrame* frame)
{
    // A negative result is not always a failure: it also says that the codec wants more input or
    // has reached its end. Decoder::exchange() stops at any of these.
    MIRVALA_FORWARD(Codec, avcodec_receive_frame, avctx, frame);
}

int avcodec_receive_packet(AVCodecContext* avctx, AVPacket* avpkt)
{
    MIRVALA_FORWARD(Codec, avcodec_receive_packet, avctx, avpkt);
}

int avcodec_send_frame(AVCodecContext* avctx, const AVFrame* frame)
{
    MIRVALA_FORWARD(Codec, avcodec_send_frame, avctx, frame);
}

int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt)
{
    // A null packet must arrive as null, since Decoder::drain() uses it to mark the end of the
    // track.
    MIRVALA_FORWARD(Codec, avcodec_send_packet, avctx, avpkt);
}

// libavformat
int av_find_best_stream(AVFormatContext* ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,
                        const AVCodec** decoder_ret, int flags)
{
    MIRVALA_FORWARD(Format, av_find_best_stream, ic, type, wanted_stream_nb, related_stream, decoder_ret, flags);
}

int av_read_frame(AVFormatContext* s, AVPacket* pkt)
{
    MIRVALA_FORWARD(Format, av_read_frame, s, pkt);
}

int av_seek_frame(AVFormatContext* s, int stream_index, int64_t timestamp, int flags)
{
    MIRVALA_FORWARD(Format, av_seek_frame, s, stream_index, timestamp, flags);
}

AVRational av_guess_sample_aspect_ratio(AVFormatContext* format, AVStream* stream, AVFrame* frame)
{
    MIRVALA_FORWARD(Format, av_guess_sample_aspect_ratio, format, stream, frame);
}

uint8_t* av_stream_get_side_data(const AVStream* stream, enum AVPacketSideDataType type, size_t* size)
{
    MIRVALA_FORWARD(Format, av_stream_get_side_data, stream, type, size);
}

AVFormatContext* avformat_alloc_context()
{
    MIRVALA_FORWARD(Format, avformat_alloc_context);
}

void avformat_close_input(AVFormatContext** s)
{
    MIRVALA_FORWARD(Format, avformat_close_input, s);
}

int avformat_find_stream_info(AVFormatContext* ic, AVDictionary** options)
{
    MIRVALA_FORWARD(Format, avformat_find_stream_info, ic, options);
}

int avformat_open_input(AVFormatContext** ps, const char* url, const AVInputFormat* fmt, AVDictionary** options)
{
    // On failure FFmpeg frees a context that the caller had allocated and sets the caller's
    // pointer to null, which works because its address is passed on.
    MIRVALA_FORWARD(Format, avformat_open_input, ps, url, fmt, options);
}

// libswscale
void sws_freeContext(struct SwsContext* swsContext)
{
    // Takes the pointer itself, unlike swr_free(), so the caller's copy is not cleared and must
    // not be used again.
    MIRVALA_FORWARD(Scale, sws_freeContext, swsContext);
}

struct SwsContext* sws_getCachedContext(struct SwsContext* context, int srcW, int srcH, enum AVPixelFormat srcFormat,
                                        int dstW, int dstH, enum AVPixelFormat dstFormat, int flags,
                                        SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param)
{
    // The old context is either returned or freed and replaced, so the caller must keep the result
    // in place of what it passed in.
    MIRVALA_FORWARD(Scale, sws_getCachedContext, context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags,
                    srcFilter, dstFilter, param);
}

int sws_scale(struct SwsContext* c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
              int srcSliceH, uint8_t* const dst[], const int dstStride[])
{
    MIRVALA_FORWARD(Scale, sws_scale, c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride);
}

// libswresample
int swr_alloc_set_opts2(struct SwrContext** ps, AVChannelLayout* out_ch_layout, enum AVSampleFormat out_sample_fmt,
                        int out_sample_rate, AVChannelLayout* in_ch_layout, enum AVSampleFormat in_sample_fmt,
                        int in_sample_rate, int log_offset, void* log_ctx)
{
    // Only stores the settings; the context converts nothing until swr_init() has been called on
    // it.
    MIRVALA_FORWARD(Resample, swr_alloc_set_opts2, ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout,
                    in_sample_fmt, in_sample_rate, log_offset, log_ctx);
}

int swr_convert(struct SwrContext* s, uint8_t** out, int out_count, const uint8_t** in, int in_count)
{
    MIRVALA_FORWARD(Resample, swr_convert, s, out, out_count, in, in_count);
}

void swr_free(struct SwrContext** s)
{
    MIRVALA_FORWARD(Resample, swr_free, s);
}

int swr_get_out_samples(struct SwrContext* s, int in_samples)
{
    // An upper bound for the next conversion, which includes samples still held in the context;
    // use it to size the output.
    MIRVALA_FORWARD(Resample, swr_get_out_samples, s, in_samples);
}

int swr_init(struct SwrContext* s)
{
    MIRVALA_FORWARD(Resample, swr_init, s);
}

int swr_set_matrix(struct SwrContext* s, const double* matrix, int stride)
{
    // Belongs between swr_alloc_set_opts2() and swr_init(), which would otherwise work out a mix
    // of its own. The stride counts matrix elements, not bytes.
    MIRVALA_FORWARD(Resample, swr_set_matrix, s, matrix, stride);
}

} // extern "C"
