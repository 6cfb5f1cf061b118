# Fails unless every toolbar image is a 16 by 15 PNG with an alpha channel, res/quenlark.png is
# 64 by 64 and each hicolor icon is as large as its folder says.
# Run with -DRES_DIR=<res folder> "-DICON_SIZES=16;22;..." -P CheckImageSizes.cmake

set(failures "")

# Appends to failures unless FILE is a PNG of WIDTH by HEIGHT pixels with an alpha channel.
function(expect_png file width height)
    if(NOT EXISTS "${file}")
        set(failures "${failures}\n  ${file}: missing" PARENT_SCOPE)
        return()
    endif()
    file(READ "${file}" signature HEX LIMIT 8)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        set(failures "${failures}\n  ${file}: not a PNG file" PARENT_SCOPE)
        return()
    endif()
    # IHDR follows the signature, its length and its tag: width and height (4 bytes each), bit
    # depth, colour type.
    file(READ "${file}" header HEX OFFSET 16 LIMIT 10)
    string(SUBSTRING "${header}" 0 8 w_hex)
    string(SUBSTRING "${header}" 8 8 h_hex)
    string(SUBSTRING "${header}" 18 2 colour_type)
    math(EXPR w "0x${w_hex}")
    math(EXPR h "0x${h_hex}")
    if(NOT w EQUAL width OR NOT h EQUAL height)
        set(failures "${failures}\n  ${file}: ${w} by ${h} pixels, expected ${width} by ${height}"
            PARENT_SCOPE)
    elseif(NOT colour_type STREQUAL "06")
        set(failures "${failures}\n  ${file}: colour type ${colour_type}, expected RGBA (06)"
            PARENT_SCOPE)
    endif()
endfunction()

foreach(name tb_folder tb_clear tb_save tb_print tb_about)
    expect_png("${RES_DIR}/${name}.png" 16 15)
endforeach()
expect_png("${RES_DIR}/quenlark.png" 64 64)
foreach(size IN LISTS ICON_SIZES)
    expect_png("${RES_DIR}/icons/hicolor/${size}x${size}/apps/quenlark.png" ${size} ${size})
endforeach()

if(failures)
    message(FATAL_ERROR "Images with the wrong form:${failures}")
endif()
