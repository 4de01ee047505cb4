// Pictures as RGBA pixels in memory, and PNG files read and written by the browser's own decoder
// and encoder (in a blank page of a context of its own).
'use strict';

// width x height pixels, four bytes each (red, green, blue, alpha), row after row from the top.
class Picture {
  constructor(width, height, data = Buffer.alloc(width * height * 4)) {
    if (data.length !== width * height * 4) {
      throw new Error(`${data.length} bytes for ${width}x${height} pixels`);
    }
    this.width = width;
    this.height = height;
    this.data = data;
  }
}

class PngCodec {
  static async open(browser) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluate(() => {
      // The base64 text of a blob's bytes.
      window.base64Of = (blob) => new Promise((resolve, reject) => {
        const reader = new FileReader();
        reader.onload = () => resolve(reader.result.slice(reader.result.indexOf(',') + 1));
        reader.onerror = () => reject(reader.error);
        reader.readAsDataURL(blob);
      });
    });
    return new PngCodec(context, page);
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
  }

  // The pixels of a PNG file's bytes, as they are stored (no colour conversion).
  async decode(bytes) {
    const { width, height, data } = await this.page.evaluate(async (png) => {
      const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
      const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none',
                                                     premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return { width: bitmap.width, height: bitmap.height, data: await base64Of(new Blob([pixels])) };
    }, Buffer.from(bytes).toString('base64'));
    return new Picture(width, height, Buffer.from(data, 'base64'));
  }

  // A PNG file's bytes for a picture.
  async encode(picture) {
    const png = await this.page.evaluate(async (width, height, rgba) => {
      const bytes = await (await fetch(`data:application/octet-stream;base64,${rgba}`)).arrayBuffer();
      const canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
      return base64Of(await canvas.convertToBlob({ type: 'image/png' }));
    }, picture.width, picture.height, picture.data.toString('base64'));
    return Buffer.from(png, 'base64');
  }

  async close() {
    await this.context.close();
  }
}

module.exports = { Picture, PngCodec };
